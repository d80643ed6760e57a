#include "screen/screen.h"

#include <optional>

#include "screen/console_binding.h"
#include "screen/line_editor.h"
#include "screen/screen_model.h"

namespace screen {
namespace {

// The one screen of the program, from start_screen on.
std::optional<detail::ScreenModel> model;

}  // namespace

void start_screen(Display& display) {
    model.emplace(display);
    detail::bind_console_to_screen();
}

void set_background(std::uint8_t colour) { model->set_background(colour); }

void set_window(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    model->set_window(left, top, right, bottom);
}

void clear_window() { model->clear_window(); }

void go_to(std::uint8_t column, std::uint8_t row) { model->go_to(column, row); }

void screen_write(const std::uint8_t* bytes, std::size_t count) { model->write(bytes, count); }

std::size_t screen_read_line(std::uint8_t* buffer, std::size_t capacity, std::size_t consumed) {
    return detail::edit_line(*model, buffer, capacity, consumed);
}

std::uint8_t read_key() { return model->read_key(); }

void check_break() { model->check_break(); }

void screen_end() { model->show_all(); }

const ScreenState& screen_state() { return model->state(); }

Position screen_cursor() { return model->cursor(); }

}  // namespace screen
