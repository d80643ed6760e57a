#include "screen/screen.h"

#include <optional>

#include "screen/console_binding.h"
#include "screen/screen_model.h"

namespace screen {
namespace {

// The one screen of the program, from start_screen on; never destroyed, so
// that the end shows its last changes after every other object has gone.
std::optional<detail::ScreenModel>& model = *new std::optional<detail::ScreenModel>;

}  // namespace

void start_screen(Display& display) {
    // emplace destroys an earlier model, so a restart begins with fresh window, attribute and
    // break state.
    model.emplace(display);
    detail::bind_console_to_screen(*model);
}

void set_background(std::uint8_t colour) { model->set_background(colour); }

void set_window(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    model->set_window(left, top, right, bottom);
}

void clear_window() { model->clear_window(); }

void go_to(std::uint8_t column, std::uint8_t row) { model->go_to(column, row); }

std::uint8_t read_key() { return model->read_key(); }

void check_break() { model->check_break(); }

const ScreenState& screen_state() { return model->state(); }

Position screen_cursor() { return model->cursor(); }

}  // namespace screen
