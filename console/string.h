#pragma once
// String: 0 to 255 characters of code page 866, cut on assignment and joining.
#include <cstddef>
#include <cstdint>

#include "console/text.h"
#include "console/types.h"

namespace console {

class String {
public:
    static constexpr std::size_t capacity = 255;

    constexpr String() = default;
    constexpr String(TextView text) { append(text.bytes, text.length); }
    template <std::size_t N>
    constexpr String(const CpText<N>& text) : String(TextView(text)) {}
    constexpr explicit String(Char character) { append(&character, 1); }

    constexpr std::size_t length() const { return length_; }
    constexpr const std::uint8_t* bytes() const { return bytes_; }

    // Positions count from 1, as the exercises count them.
    constexpr Char operator[](std::size_t position) const { return bytes_[position - 1]; }

    constexpr operator TextView() const { return {bytes_, length_}; }

    // Joining keeps at most 255 characters; the excess of the right one is dropped.
    friend constexpr String operator+(const String& left, const String& right) {
        String joined = left;
        joined.append(right.bytes_, right.length_);
        return joined;
    }

    friend constexpr bool operator==(const String& left, const String& right) {
        if (left.length_ != right.length_) return false;
        for (std::size_t i = 0; i < left.length_; ++i)
            if (left.bytes_[i] != right.bytes_[i]) return false;
        return true;
    }

private:
    constexpr void append(const std::uint8_t* more, std::size_t count) {
        for (std::size_t i = 0; i < count && length_ < capacity; ++i) bytes_[length_++] = more[i];
    }

    std::uint8_t bytes_[capacity]{};
    std::uint8_t length_ = 0;
};

}  // namespace console
