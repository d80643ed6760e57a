// The strict UTF-8 decoder against the system's iconv: every sequence of up
// to three bytes, and the four-byte ones that matter. Where iconv takes a
// character, the decoder gives it (or '?' where code page 866 has none);
// where iconv rejects bytes, the decoder gives one '?' for each maximal
// invalid subpart (the longest start of a sequence iconv would take, else one
// byte) and nothing else for them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/cp866.h"

namespace {

constexpr std::size_t longest_character = 4;

class Iconv {
public:
    Iconv() : descriptor_(iconv_open("UTF-32LE", "UTF-8")) {}
    ~Iconv() { iconv_close(descriptor_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool opened() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // The code points of `bytes` when iconv takes them all, else nothing.
    std::optional<std::u32string> convert(std::string_view bytes) {
        char in[8];
        bytes.copy(in, sizeof in);
        char32_t out[8];
        char* in_next = in;
        std::size_t in_left = bytes.size();
        char* out_next = reinterpret_cast<char*>(out);
        std::size_t out_left = sizeof out;
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(descriptor_, &in_next, &in_left, &out_next, &out_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::u32string(out, (sizeof out - out_left) / sizeof(char32_t));
    }

    // The code point of `bytes` when iconv takes them as exactly one character.
    std::optional<char32_t> character(std::string_view bytes) {
        const std::optional<std::u32string> converted = convert(bytes);
        if (!converted || converted->size() != 1) return std::nullopt;
        return (*converted)[0];
    }

    // Whether `bytes` begin a character that iconv takes once it is finished.
    // After a lead byte every second byte is tried; every byte after the
    // second of a character may be 80, so that is the completion to try.
    bool begins_character(std::string_view bytes) {
        if (bytes.size() == 1) {
            for (int second = 0; second < 256; ++second) {
                const std::string longer{bytes[0], static_cast<char>(second)};
                if (character(longer) || begins_character(longer)) return true;
            }
            return false;
        }
        std::string completed(bytes);
        while (completed.size() < longest_character) {
            completed += '\x80';
            if (character(completed)) return true;
        }
        return false;
    }

private:
    iconv_t descriptor_;
};

std::string code_page_text(const std::u32string& code_points) {
    std::string text;
    for (const char32_t code_point : code_points)
        text += static_cast<char>(terminal::cp866_from_code_point(code_point));
    return text;
}

// What iconv's judgments make of `bytes`. The judgments on one and two bytes
// are looked up: most sequences are made of those.
class Expectation {
public:
    explicit Expectation(Iconv& iconv) : iconv_(iconv) {
        for (int first = 0; first < 256; ++first) {
            short_[first] = judge(std::string(1, static_cast<char>(first)));
            for (int second = 0; second < 256; ++second)
                short_[256 + first * 256 + second] =
                    judge(std::string{static_cast<char>(first), static_cast<char>(second)});
        }
    }

    std::string of(std::string_view bytes) {
        if (const std::optional<std::u32string> whole = iconv_.convert(bytes)) return code_page_text(*whole);
        std::string text;
        std::size_t position = 0;
        while (position < bytes.size()) {
            std::size_t subpart = 1;
            std::optional<char32_t> character;
            for (std::size_t length = 1; length <= longest_character && position + length <= bytes.size();
                 ++length) {
                const Judgement judgement = judged(bytes.substr(position, length));
                if (judgement.character) {
                    character = judgement.character;
                    subpart = length;
                    break;
                }
                if (!judgement.begins_character) break;  // nor can anything longer
                subpart = length;
            }
            text += character ? static_cast<char>(terminal::cp866_from_code_point(*character)) : '?';
            position += subpart;
        }
        return text;
    }

private:
    struct Judgement {
        std::optional<char32_t> character;
        bool begins_character = false;
    };

    Judgement judge(std::string_view bytes) {
        return {iconv_.character(bytes), iconv_.begins_character(bytes)};
    }

    Judgement judged(std::string_view bytes) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
        if (bytes.size() == 1) return short_[byte(0)];
        if (bytes.size() == 2) return short_[256 + byte(0) * 256 + byte(1)];
        return judge(bytes);
    }

    Iconv& iconv_;
    std::array<Judgement, 256 + 256 * 256> short_;
};

std::string decoded(std::string_view bytes) {
    terminal::Utf8Decoder decoder;
    std::uint8_t out[longest_character + 2];
    std::size_t count = decoder.decode(bytes.data(), bytes.size(), out);
    count += decoder.finish(out + count);
    return std::string(reinterpret_cast<const char*>(out), count);
}

class Utf8AgainstIconv : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(iconv_.opened()); }

    // Failures are counted and the first few shown: one fault can touch
    // millions of sequences.
    void check(std::string_view bytes) {
        const std::string expected = expectation_.of(bytes);
        const std::string got = decoded(bytes);
        if (got == expected) return;
        if (++failures_ <= 10)
            ADD_FAILURE() << testing::PrintToString(std::string(bytes)) << " gives "
                          << testing::PrintToString(got) << ", iconv says "
                          << testing::PrintToString(expected);
    }

    void TearDown() override { EXPECT_EQ(failures_, 0); }

    Iconv iconv_;
    Expectation expectation_{iconv_};
    int failures_ = 0;
};

TEST_F(Utf8AgainstIconv, EverySequenceOfUpToThreeBytes) {
    for (int first = 0; first < 256; ++first) {
        const char a = static_cast<char>(first);
        check(std::string{a});
        for (int second = 0; second < 256; ++second) {
            const char b = static_cast<char>(second);
            check(std::string{a, b});
            for (int third = 0; third < 256; ++third) check(std::string{a, b, static_cast<char>(third)});
        }
    }
}

TEST_F(Utf8AgainstIconv, FourByteLeadsWithEverySecondByteAndBoundaryValues) {
    constexpr std::uint8_t boundaries[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int lead = 0xF0; lead <= 0xFF; ++lead)
        for (int second = 0; second < 256; ++second)
            for (const std::uint8_t third : boundaries)
                for (const std::uint8_t fourth : boundaries)
                    check(std::string{static_cast<char>(lead), static_cast<char>(second),
                                      static_cast<char>(third), static_cast<char>(fourth)});
}

}  // namespace
