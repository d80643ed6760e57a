#pragma once
// The control bytes the programs' text and the keyboard give a meaning to.
#include <cstdint>

namespace terminal {

inline constexpr std::uint8_t bell = 7;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t line_feed = 10;
inline constexpr std::uint8_t carriage_return = 13;
// Ctrl-Z: the end of a text, also where more bytes follow.
inline constexpr std::uint8_t end_of_file_byte = 26;
// The Esc key, and the first byte of a terminal's control sequences.
inline constexpr std::uint8_t escape = 27;

}  // namespace terminal
