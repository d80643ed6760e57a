/*
 * Hands the console three plain functions that take no model argument; the pointer kept here
 * supplies it, and none of them tests it for null.
 */
#include "screen/console_binding.h"

#include "console/binding.h"
#include "screen/line_editor.h"
#include "screen/screen_model.h"

namespace screen {
namespace {

// The screen the console is bound to, from start_screen on.
detail::ScreenModel* bound = nullptr;

}  // namespace

// The pointer is set before the functions are handed over, so none can be called without a model.
void detail::bind_console_to_screen(ScreenModel& model) {
    bound = &model;
    console::bind_console(console::ConsoleEnds{screen_write, screen_read_line, screen_end});
}

void screen_write(const std::uint8_t* bytes, std::size_t count) { bound->write(bytes, count); }

std::size_t screen_read_line(std::uint8_t* buffer, std::size_t capacity, std::size_t consumed) {
    return detail::edit_line(*bound, buffer, capacity, consumed);
}

void screen_end() { bound->show_all(); }

}  // namespace screen
