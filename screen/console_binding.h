#pragma once
// The console's two streams bound to the screen: output to screen_write,
// input lines from screen_read_line.
namespace screen::detail {

void bind_console_to_screen();

}  // namespace screen::detail
