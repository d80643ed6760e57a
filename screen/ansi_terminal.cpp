#include "screen/ansi_terminal.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "terminal/handles.h"
#include "terminal/interrupt.h"
#include "terminal/raw_mode.h"

namespace screen {
namespace {

constexpr int cursor_answer_ms = 200;  // a terminal that answers at all answers at once
constexpr int lone_escape_ms = 50;     // the rest of a key's sequence comes with it
constexpr int largest_side = 255;      // the screen's sizes are bytes

// What the terminal gets back at the end: colours reset, cursor shown.
constexpr char farewell[] = "\x1b[0m\x1b[?25h";

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int within(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

[[noreturn]] void end_without_terminal(int error) {
    const std::string line = std::string(program_invocation_short_name) +
                             ": no terminal to draw on (/dev/tty: " + std::strerror(error) + ")\n";
    terminal::write_all(2, line.data(), line.size());
    std::exit(1);
}

}  // namespace

AnsiTerminal::AnsiTerminal(int fd, std::uint8_t erase_character) : fd_(fd), keys_(erase_character) {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns_ = within(size.ws_col, 1, largest_side);
        rows_ = within(size.ws_row, 1, largest_side);
    }
    const Position answer = ask_cursor();
    start_cursor_ = Position{within(answer.column, 1, columns_), within(answer.row, 1, rows_)};
}

Position AnsiTerminal::ask_cursor() {
    static constexpr char question[] = "\x1b[6n";
    terminal::write_all(fd_, question, sizeof question - 1);
    keys_.expect_position_report(true);
    const long long deadline = now_ms() + cursor_answer_ms;
    Position answer;  // (1, 1) when no answer comes
    for (;;) {
        if (const auto report = keys_.take_position_report()) {
            answer = Position{report->column, report->row};
            break;
        }
        const long long left = deadline - now_ms();
        if (left <= 0 || read_some(static_cast<int>(left)) != Read::bytes) break;
    }
    keys_.expect_position_report(false);
    // Keys typed meanwhile stay for the program; an Esc still cut short is finished later.
    return answer;
}

AnsiTerminal::Read AnsiTerminal::read_some(int timeout_ms) {
    for (;;) {
        switch (terminal::wait_ready(fd_, POLLIN, timeout_ms)) {
            case terminal::Wait::ready: break;
            case terminal::Wait::timed_out: return Read::timed_out;
            case terminal::Wait::interrupted:
            case terminal::Wait::failed: return Read::ended;
        }
        char bytes[256];
        const ssize_t got = read(fd_, bytes, sizeof bytes);
        if (got > 0) {
            keys_.feed(bytes, static_cast<std::size_t>(got));
            return Read::bytes;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return Read::ended;  // the terminal has gone
    }
}

void AnsiTerminal::show(Grid& grid, Position cursor) {
    batch_.clear();
    renderer_.render(grid, cursor, batch_);
    if (bell_) batch_ += '\a';
    bell_ = false;
    // One write for the whole operation: the terminal draws it at once.
    if (!batch_.empty()) terminal::write_all(fd_, batch_.data(), batch_.size());
    grid.mark_shown();
}

bool AnsiTerminal::read_key(Key& key) {
    for (;;) {
        // The break key (also one that came during the start's question), or
        // a terminal that has gone, ends the wait alike.
        if (terminal::interrupt_arrived()) return false;
        if (keys_.take(key)) return true;
        switch (read_some(keys_.awaiting_more() ? lone_escape_ms : -1)) {
            case Read::bytes: break;
            case Read::timed_out: keys_.give_up_waiting(); break;
            case Read::ended: return false;
        }
    }
}

void AnsiTerminal::discard_keys() {
    tcflush(fd_, TCIFLUSH);
    keys_.clear();
}

bool AnsiTerminal::break_pressed() { return terminal::interrupt_arrived(); }

AnsiTerminal& open_ansi_terminal() {
    static AnsiTerminal& display = [] () -> AnsiTerminal& {
        const int fd = terminal::open_controlling_terminal();
        if (fd < 0) end_without_terminal(errno);
        if (!terminal::enter_raw_mode(fd, terminal::InterruptKey::signal, farewell, sizeof farewell - 1))
            end_without_terminal(ENOTTY);
        // Never destroyed: the screen is in use until the very end.
        return *new AnsiTerminal(fd, terminal::erase_character());
    }();
    return display;
}

}  // namespace screen
