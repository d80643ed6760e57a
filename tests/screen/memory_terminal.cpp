// The terminal a screen program runs on, replaced by the memory display:
// linked into a test build of the program, it takes the place of the
// terminal display (see memory_terminal.h).
#include "tests/screen/memory_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/screen/memory_display.h"
#include "screen/terminal_display.h"
#include "terminal/end_order.h"

namespace {

// Never destroyed: the end shows the last changes on it after the program's objects are gone.
screen::MemoryDisplay* display = nullptr;

void print_screen() {
    std::string dump;
    for (int row = 1; row <= display->rows(); ++row)
        dump += display->text(1, row, display->columns()) + '\n';
    // Room for two hex digits and the terminator.
    char hex[4];
    for (int row = 1; row <= display->rows(); ++row) {
        for (int column = 1; column <= display->columns(); ++column) {
            std::snprintf(hex, sizeof hex, "%02x", display->cell(column, row).attribute);
            dump += hex;
        }
        dump += '\n';
    }
    dump += "cursor " + std::to_string(display->cursor().column) + ' ' +
            std::to_string(display->cursor().row) + '\n';
    dump += "bells " + std::to_string(display->bells()) + '\n';
    // Written by length, because a cell may hold character 0, which would end a C string early.
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

namespace screen {

Display& open_terminal_display() {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    const std::size_t set_up_end = input.find('\n');
    const std::string set_up = input.substr(0, set_up_end);
    int columns = 80, rows = 25;
    unsigned attribute = 0x07;
    std::sscanf(set_up.c_str(), "%d %d %x", &columns, &rows, &attribute);
    display = new MemoryDisplay(columns, rows, Position{1, 1}, static_cast<std::uint8_t>(attribute));
    const std::size_t keys_start = set_up_end == std::string::npos ? input.size() : set_up_end + 1;
    for (std::size_t i = keys_start; i < input.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(input[i]);
        if (code != 0) {
            display->feed(key_of(code));
        } else if (++i < input.size()) {
            const auto scan = static_cast<std::uint8_t>(input[i]);
            display->feed(scan == 0 ? break_key : extended_key(scan));
        }
    }
    display->when_keys_run_out([] { std::exit(memory_terminal::still_waiting); });
    // Where a terminal would be given back: after the screen's last changes.
    terminal::at_process_end(terminal::EndStep::terminal_given_back, print_screen);
    return *display;
}

}  // namespace screen
