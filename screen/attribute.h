#pragma once
// The PC text attribute, the one place that knows its bits: 0-3 the
// foreground colour (0 to 15), 4-6 the background colour (0 to 7), 7 blink.
// Colours are those of the PC's 16-colour palette.
#include <cstdint>

namespace screen {

// Light grey on black: what a text screen shows unless told otherwise.
inline constexpr std::uint8_t ordinary_attribute = 0x07;

namespace attribute_bits {
inline constexpr std::uint8_t foreground = 0x0F;
inline constexpr int background_shift = 4;
inline constexpr std::uint8_t background_colours = 0x07;
inline constexpr std::uint8_t blink = 0x80;
}  // namespace attribute_bits

constexpr int foreground_of(std::uint8_t attribute) { return attribute & attribute_bits::foreground; }

constexpr int background_of(std::uint8_t attribute) {
    return (attribute >> attribute_bits::background_shift) & attribute_bits::background_colours;
}

constexpr bool blinks(std::uint8_t attribute) { return (attribute & attribute_bits::blink) != 0; }

// The background becomes `colour` mod 8; the foreground and blink stay.
constexpr std::uint8_t with_background(std::uint8_t attribute, std::uint8_t colour) {
    constexpr int background = attribute_bits::background_colours << attribute_bits::background_shift;
    return static_cast<std::uint8_t>((attribute & ~background) |
                                     ((colour & attribute_bits::background_colours)
                                      << attribute_bits::background_shift));
}

constexpr std::uint8_t without_blink(std::uint8_t attribute) {
    return static_cast<std::uint8_t>(attribute & ~attribute_bits::blink);
}

}  // namespace screen
