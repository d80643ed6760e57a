#pragma once
// The screen's line input: one line typed with echo into the console's
// input buffer, with the editing and recall keys of the PC console.
#include <cstddef>
#include <cstdint>

#include "screen/screen_model.h"

namespace screen::detail {

// Builds the line in `buffer`, which still holds the previous line, and
// returns its length with the CR LF that ends it. `consumed`: the bytes of
// the previous line that the console had taken, which bounds recall.
std::size_t edit_line(ScreenModel& model, std::uint8_t* buffer, std::size_t capacity,
                      std::size_t consumed);

}  // namespace screen::detail
