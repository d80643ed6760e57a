#pragma once
// The console's two streams bound to the screen: output to screen_write,
// input lines from screen_read_line, the program's end to screen_end.
#include <cstddef>
#include <cstdint>

namespace screen {
namespace detail {

class ScreenModel;

// The console's ends become the operations below, on `model`.
void bind_console_to_screen(ScreenModel& model);

}  // namespace detail

// Writes a run of bytes at the cursor, acting on bell, backspace, CR and LF.
void screen_write(const std::uint8_t* bytes, std::size_t count);
// Reads one line with echo into the console's input buffer; returns its
// length, CR LF included. `consumed`: how much of the previous line the
// console had taken, which bounds recall.
std::size_t screen_read_line(std::uint8_t* buffer, std::size_t capacity, std::size_t consumed);
// The program ends: everything written is shown before any message of the end.
void screen_end();

}  // namespace screen
