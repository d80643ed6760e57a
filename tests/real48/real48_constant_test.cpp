// The _r constants are exactly what read_real gives for the same text: the
// compiler's value of each beside read_real's conversion at run time, bit
// for bit.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_constant.h"

namespace {

using console::Real48;
using namespace console;  // the _r literal

Real48 read_at_run_time(std::string_view text, bool& valid) {
    return detail::parse_real(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), valid);
}

struct Spelling {
    Real48 constant;
    std::string_view text;
};

// The literal and its text from one spelling.
#define SPELLING(digits) Spelling{digits##_r, #digits}

TEST(RealConstants, EachSpellingIsWhatReadRealGivesForItsText) {
    const Spelling spellings[] = {
        SPELLING(0.5),     SPELLING(3.14159),  SPELLING(1E-3),    SPELLING(2.5E10),   SPELLING(4),
        SPELLING(4.0),     SPELLING(0),        SPELLING(0.1),     SPELLING(2.675),    SPELLING(99.995),
        SPELLING(1e+38),   SPELLING(1.7E38),   SPELLING(2.9387358771E-39),             SPELLING(1E-63),
        SPELLING(.5),      SPELLING(5.),       SPELLING(017),     SPELLING(233223.0), SPELLING(123456789012345678901234567890.0),
        SPELLING(0.000000000000000000000000000000000000000000001E45),
    };
    for (const Spelling& spelling : spellings) {
        bool valid = false;
        const Real48 read = read_at_run_time(spelling.text, valid);
        EXPECT_TRUE(valid) << spelling.text;
        EXPECT_EQ(spelling.constant.bytes(), read.bytes()) << spelling.text;
    }
}

// Many texts made and worked out by the compiler, as the literal operator
// does: digits before and after the point (the exact and the rounded
// steps), exponents in and beyond the range, values too large and too small.
struct Sample {
    char text[48] = {};
    std::size_t length = 0;
    Real48 value;
    bool fits = false;
};

constexpr std::size_t samples_per_batch = 250;
constexpr int batches = 8;

constexpr std::array<Sample, samples_per_batch> make_samples(std::uint64_t seed) {
    std::array<Sample, samples_per_batch> samples{};
    std::uint64_t state = seed * 0x9E3779B97F4A7C15u + 1;
    const auto next = [&state](std::uint64_t range) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % range;
    };
    for (Sample& sample : samples) {
        std::size_t n = 0;
        const auto put = [&](char c) { sample.text[n++] = c; };
        const std::uint64_t integer_digits = next(16);
        for (std::uint64_t k = 0; k < integer_digits; ++k) put(static_cast<char>('0' + next(10)));
        if (integer_digits == 0 || next(3) != 0) {
            put('.');
            const std::uint64_t fraction_digits = next(16);
            for (std::uint64_t k = 0; k < fraction_digits; ++k) put(static_cast<char>('0' + next(10)));
        }
        if (next(2) != 0) {
            put(next(2) != 0 ? 'E' : 'e');
            const std::uint64_t sign = next(3);
            if (sign != 0) put(sign == 1 ? '-' : '+');
            const std::uint64_t exponent = next(70);
            if (exponent >= 10) put(static_cast<char>('0' + exponent / 10));
            put(static_cast<char>('0' + exponent % 10));
        }
        sample.length = n;
        std::array<std::uint8_t, sizeof sample.text> bytes{};
        for (std::size_t k = 0; k < n; ++k) bytes[k] = static_cast<std::uint8_t>(sample.text[k]);
        sample.value = detail::parse_real(bytes.data(), n, sample.fits);
    }
    return samples;
}

// One constant evaluation for each batch: each keeps within the compilers' step limits.
template <std::size_t batch>
constexpr std::array<Sample, samples_per_batch> samples = make_samples(batch);

template <std::size_t... batch>
constexpr auto all_samples(std::index_sequence<batch...>) {
    return std::array<const std::array<Sample, samples_per_batch>*, sizeof...(batch)>{&samples<batch>...};
}

TEST(RealConstants, TheCompilersValueOfManyTextsIsReadRealsBitForBit) {
    int fitting = 0;
    for (const auto* batch : all_samples(std::make_index_sequence<batches>{}))
        for (const Sample& sample : *batch) {
            const std::string_view text(sample.text, sample.length);
            bool valid = false;
            const Real48 read = read_at_run_time(text, valid);
            ASSERT_EQ(sample.fits, valid) << text;
            ASSERT_EQ(sample.value.bytes(), read.bytes()) << text;
            fitting += valid;
        }
    // Most fit; enough do not to test that side too.
    EXPECT_GT(fitting, batches * static_cast<int>(samples_per_batch) / 2);
    EXPECT_LT(fitting, batches * static_cast<int>(samples_per_batch) * 95 / 100);
}

}  // namespace
