#pragma once
// A key as the PC keyboard gives it.
#include <cstdint>

namespace terminal {

// A character code, or 0 and a scan code for an extended key (cursor and
// function keys, Alt with a letter or digit).
struct Key {
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
};

}  // namespace terminal
