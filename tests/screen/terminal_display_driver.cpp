// Drives the terminal display on its own, for tests under a pseudo-terminal.
//   keys       prints each key as "code.scan " until 'q'; "break" for the break key
//   start      prints the size and the start cursor: "100x30 at 12,7"
//   fault      crashes after taking the terminal
//   raise N    sends itself signal N after taking the terminal
//   end HOW    the whole screen on the terminal: writes "drawn" through the
//              console, waits for Enter (where Ctrl-C is Ctrl-Break), writes
//              "last", then ends: "normal" (end_program), "error" (a run-time
//              error stop), "return" (from main) or "exit" (std::exit(0));
//              a program-wide object then writes "bye" as it is destroyed
//   fill       fills the terminal's output until it takes no more, then ends
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screen/ansi_terminal.h"
#include "screen/screen.h"
#include "terminal/handles.h"
#include "terminal/interrupt.h"

namespace {

void say(const std::string& text) { terminal::write_all(terminal::standard_output, text.data(), text.size()); }

[[noreturn]] void print_keys(screen::Display& display) {
    for (;;) {
        const std::optional<screen::Key> key = display.read_key();
        if (!key) {
            say(display.break_pressed() ? "break" : "ended");
            std::exit(255);
        }
        if (key->code == 'q') std::exit(0);
        say(std::to_string(key->code) + '.' + std::to_string(key->scan) + ' ');
    }
}

// Writes through the console as it is destroyed, once armed: shown at every
// end but a stop, before the terminal is given back.
struct WritesWhenDestroyed {
    bool armed = false;
    ~WritesWhenDestroyed() {
        using namespace console;
        if (armed) write_text("bye"_cp);
    }
} writes_when_destroyed;

// Returns for "return".
void draw_and_end(std::string_view how) {
    using namespace console;
    screen::start_screen();
    writes_when_destroyed.armed = true;
    write_text("drawn"_cp);
    skip_line();
    write_text("last"_cp);
    if (how == "error") stop_with_error(106, 0);
    if (how == "exit") std::exit(0);
    if (how == "normal") end_program();
}

}  // namespace

int main(int argc, char** argv) {
    terminal::hold_interrupt();  // as every console program does
    const std::string_view mode = argc > 1 ? argv[1] : "";
    screen::Display& display = screen::open_ansi_terminal();
    if (mode == "keys") print_keys(display);
    if (mode == "start") {
        say(std::to_string(display.columns()) + 'x' + std::to_string(display.rows()) + " at " +
            std::to_string(display.start_cursor().column) + ',' +
            std::to_string(display.start_cursor().row) + '\n');
        return 0;
    }
    if (mode == "fault") {
        // A real fault, one no sanitizer check comes before: a store to a page without access.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    }
    if (mode == "raise" && argc > 2) kill(getpid(), std::atoi(argv[2]));
    if (mode == "end" && argc > 2) {
        draw_and_end(argv[2]);
        return 0;
    }
    if (mode == "fill") {
        // Until a write would wait, also after the system has moved what it
        // holds along: the farewell at the end then waits for a reader.
        const int terminal = open("/dev/tty", O_WRONLY | O_NONBLOCK);
        const std::string text(4096, 'x');
        for (bool took = true; took; usleep(100000)) {
            took = false;
            for (std::size_t size = text.size(); size > 0; size /= 2)
                while (write(terminal, text.data(), size) > 0) took = true;
        }
    }
    return 3;
}
