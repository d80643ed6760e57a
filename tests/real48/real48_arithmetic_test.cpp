// Real48 values as bytes, the exact conversions, sign, order and the
// results too small for the type.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "console/real48.h"
#include "console/real_constant.h"
#include "console/real_format.h"
#include "programs/quadratic/square_root.h"

namespace {

using console::Real48;
using Bytes = std::array<std::uint8_t, 6>;
using namespace console;  // the _r literal

std::string hex(const Bytes& bytes) {
    std::string text;
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Byte 0 is the exponent plus 129 and the fraction is empty, so -40 gives byte 89. The exponent
// must stay within -128 to 126: at -129 the byte would be 0, which means zero.
Real48 power_of_two(int exponent) { return Real48::from_bytes({static_cast<std::uint8_t>(129 + exponent), 0, 0, 0, 0, 0}); }

const Real48 smallest = Real48::from_bytes({1, 0, 0, 0, 0, 0});
// The last byte is 0x7F and not 0xFF because its top bit is the sign; the 39 fraction bits are all
// ones.
const Real48 largest = Real48::from_bytes({255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});

struct LayoutCase {
    std::int32_t value;
    const char* bytes;
};

// The fraction follows low byte first, without the leading 1, and the top bit of the last byte is
// the sign. So 3 is 1.5 * 2^1: exponent byte 130 (82), and the half is the highest fraction bit,
// 40 in the last byte. The two limits of 32 bits lose nothing, since the significand has 40.
TEST(Real48Layout, WholeNumbersHaveTheirExactBytes) {
    const LayoutCase cases[] = {
        {1, "81 00 00 00 00 00"},      {2, "82 00 00 00 00 00"},       {3, "82 00 00 00 00 40"},
        {4, "83 00 00 00 00 00"},      {7, "83 00 00 00 00 60"},       {-2, "82 00 00 00 00 80"},
        {233223, "92 00 00 C0 C1 63"}, {0, "00 00 00 00 00 00"},       {-1, "81 00 00 00 00 80"},
        {std::numeric_limits<std::int32_t>::min(), "A0 00 00 00 00 80"},
        {std::numeric_limits<std::int32_t>::max(), "9F 00 FE FF FF 7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(Real48(c.value).bytes()), c.bytes) << c.value;
}

TEST(Real48Layout, LiteralsAreTheExactWholeNumbers) {
    EXPECT_EQ(hex((1.0_r).bytes()), "81 00 00 00 00 00");
    EXPECT_EQ(hex((2.0_r).bytes()), "82 00 00 00 00 00");
    EXPECT_EQ(hex((4.0_r).bytes()), "83 00 00 00 00 00");
    EXPECT_EQ(hex((7.0_r).bytes()), "83 00 00 00 00 60");
    EXPECT_EQ(hex((233223.0_r).bytes()), "92 00 00 C0 C1 63");
    EXPECT_EQ(hex((0.0_r).bytes()), "00 00 00 00 00 00");
}

TEST(Real48Layout, BytesSurviveTheRoundTripAndAnyZeroExponentIsZero) {
    const Bytes samples[] = {{0x81, 1, 2, 3, 4, 5}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {1, 0, 0, 0, 0, 0x80}};
    for (const Bytes& bytes : samples) EXPECT_EQ(Real48::from_bytes(bytes).bytes(), bytes);
    // With an exponent byte of 0 the other bytes must be dropped on the way in; kept, they would
    // make this zero differ from Real48() in its bytes.
    const Real48 junk = Real48::from_bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A});
    EXPECT_TRUE(junk.is_zero());
    EXPECT_EQ(junk, Real48());
    EXPECT_EQ(junk.bytes(), Bytes{});
}

// Zero has one form, all bytes 0. A sign bit left on it by negation, by operands that cancel or by
// a negative factor or divisor would show in these byte comparisons.
TEST(Real48Sign, NegationReversesTheSignBitButLeavesZeroAlone) {
    EXPECT_EQ(hex((-Real48(2)).bytes()), "82 00 00 00 00 80");
    EXPECT_EQ(hex((-Real48(-2)).bytes()), "82 00 00 00 00 00");
    EXPECT_EQ((-Real48()).bytes(), Bytes{});
    EXPECT_EQ((Real48(1) - Real48(1)).bytes(), Bytes{});
    EXPECT_EQ((Real48(-3) + Real48(3)).bytes(), Bytes{});
    EXPECT_EQ((Real48(0) * Real48(-5)).bytes(), Bytes{});
    EXPECT_EQ((Real48(0) / Real48(-5)).bytes(), Bytes{});
}

TEST(Real48Order, ComparesByValueWithZeroBetweenTheSigns) {
    // Ascending.
    const Real48 ascending[] = {-largest, Real48(-3), Real48(-2), -smallest, Real48(),
                                smallest, Real48(1) / Real48(3), Real48(1), Real48(2), largest};
    for (std::size_t i = 0; i < std::size(ascending); ++i)
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
        }
    EXPECT_TRUE(Real48(5) > 0);
    EXPECT_TRUE(Real48(-5) < 0);
}

TEST(Real48Range, ResultsTooSmallBecomeZeroWithoutFailure) {
    EXPECT_TRUE((power_of_two(-100) * power_of_two(-100)).is_zero());
    EXPECT_TRUE((smallest / Real48(3)).is_zero());
    EXPECT_TRUE((smallest * (Real48(1) / Real48(2))).is_zero());
    EXPECT_EQ(smallest * Real48(1), smallest);
    // A difference that would need an exponent below 1.
    const Real48 next = Real48::from_bytes({1, 1, 0, 0, 0, 0});
    // The two differ in the last fraction bit only, by 2^-39 * 2^-128 = 2^-167, which would need
    // exponent byte -38.
    EXPECT_TRUE((next - smallest).is_zero());
    EXPECT_EQ(hex((largest + Real48()).bytes()), "FF FF FF FF FF 7F");
}

// From 1 to below 2 the 39 fraction bits make the last place 2^-39, the unit for the sums here.
TEST(Real48Arithmetic, RoundsHalfUpOnTheGuardByte) {
    // 1 + 2^-40 is a half of the last place: up. 1 + 2^-41 is a quarter: down.
    EXPECT_EQ(hex((Real48(1) + power_of_two(-40)).bytes()), "81 01 00 00 00 00");
    EXPECT_EQ(hex((Real48(1) + power_of_two(-41)).bytes()), "81 00 00 00 00 00");
    // All 40 bits 1 plus a half carries to the next power of two.
    const Real48 ones = Real48::from_bytes({0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_EQ(hex((ones + power_of_two(-40)).bytes()), "82 00 00 00 00 00");
    // Far below the last place the smaller operand is dropped unrounded.
    EXPECT_EQ(Real48(1) + power_of_two(-41 - 40), Real48(1));
}

TEST(Real48Arithmetic, SmallWholeNumbersStayExact) {
    for (std::int32_t a = -40; a <= 40; ++a) {
        EXPECT_EQ(square(Real48(a)), Real48(a * a));
        for (std::int32_t b = -40; b <= 40; ++b) {
            EXPECT_EQ(Real48(a) + Real48(b), Real48(a + b));
            EXPECT_EQ(Real48(a) - Real48(b), Real48(a - b));
            EXPECT_EQ(Real48(a) * Real48(b), Real48(a * b));
            // b is tested first: a % 0 is undefined, and a zero divisor would end the test program
            // with error 200. Quotients that are not whole are left out because they can be
            // rounded.
            if (b != 0 && a % b == 0) {
                EXPECT_EQ(Real48(a) / Real48(b), Real48(a / b));
            }
        }
    }
}

TEST(SquareRoot, IsExactForSquaresAndRightToElevenDigits) {
    EXPECT_EQ(square_root(Real48(64)), Real48(8));
    EXPECT_EQ(square_root(Real48(1)), Real48(1));
    EXPECT_TRUE(square_root(Real48()).is_zero());
    for (std::int32_t n : {4, 9, 144, 10201, 1 << 30}) {
        // Each n is a perfect square, so the loop stops exactly at its root, at most 32768 for
        // 2^30, and root * root never passes n or the 32-bit range.
        std::int32_t root = 1;
        while (root * root < n) ++root;
        EXPECT_EQ(square_root(Real48(n)), Real48(root)) << n;
    }
    std::uint8_t text[console::detail::real_text_capacity];
    const std::size_t length = console::detail::format_real(square_root(Real48(2)), 17, -1, text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), length), " 1.4142135624E+00");
}

TEST(SquareRootDeathTest, OfANegativeNumberStopsWithError207) {
    // The call ends its process, so it runs in a child and the exit code is checked from outside.
    EXPECT_EXIT(square_root(Real48(-1)), testing::ExitedWithCode(207), "");
}

}  // namespace
