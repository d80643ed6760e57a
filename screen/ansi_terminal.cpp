#include "screen/ansi_terminal.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "screen/exit_codes.h"
#include "terminal/clock.h"
#include "terminal/device.h"
#include "terminal/handles.h"
#include "terminal/interrupt.h"
#include "terminal/process.h"
#include "terminal/raw_mode.h"

namespace screen {
namespace {

constexpr int cursor_answer_ms = 200;  // a terminal that answers at all answers at once
constexpr int lone_escape_ms = 50;     // the rest of a key's sequence comes with it
constexpr int largest_side = 255;      // the screen's sizes are bytes

// What the terminal gets back at the end: colours reset, cursor shown.
constexpr char farewell[] = "\x1b[0m\x1b[?25h";

int within(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

[[noreturn]] void end_without_terminal(int error) {
    const std::string line = std::string(terminal::program_name()) +
                             ": no terminal to draw on (/dev/tty: " + std::strerror(error) + ")\n";
    terminal::write_all(terminal::standard_error, line.data(), line.size());
    terminal::end_process(no_terminal_exit_code);
}

}  // namespace

AnsiTerminal::AnsiTerminal(int fd, std::uint8_t erase_character)
    : fd_(fd),
      keys_(erase_character),
      // Each send is one write: the terminal draws it at once. In the
      // background nothing is drawn; the repaint when the program is back
      // draws it all.
      updates_(terminal::monotonic_ms, [fd](const std::string& bytes) {
          if (terminal::has_terminal()) terminal::write_all(fd, bytes.data(), bytes.size());
      }) {
    if (const auto size = terminal::window_size(fd_)) {
        columns_ = within(size->columns, 1, largest_side);
        rows_ = within(size->rows, 1, largest_side);
    }
    const Position answer = ask_cursor();
    start_cursor_ = Position{within(answer.column, 1, columns_), within(answer.row, 1, rows_)};
}

Position AnsiTerminal::ask_cursor() {
    static constexpr char question[] = "\x1b[6n";
    // Interrupted before it had the terminal, the program ends at its first wait.
    if (!terminal::has_terminal()) return Position{};
    terminal::write_all(fd_, question, sizeof question - 1);
    keys_.expect_position_report(true);
    terminal::expect_answer('R', cursor_answer_ms);
    const std::int64_t deadline = terminal::monotonic_ms() + cursor_answer_ms;
    Position answer;  // (1, 1) when no answer comes
    for (;;) {
        if (const auto report = keys_.take_position_report()) {
            keys_.expect_position_report(false);
            terminal::answer_came();
            answer = Position{report->column, report->row};
            break;
        }
        const std::int64_t left = deadline - terminal::monotonic_ms();
        if (left <= 0) break;
        bool waits_on = true;
        switch (read_some(static_cast<int>(left))) {
            case terminal::Wait::ready: break;
            case terminal::Wait::repaint_due: repaint_when_due(); break;
            case terminal::Wait::timed_out:
            case terminal::Wait::interrupted:
            case terminal::Wait::failed: waits_on = false; break;
        }
        if (!waits_on) break;
    }
    // Keys typed meanwhile stay for the program; an Esc still cut short is
    // finished later. An answer that comes later still is taken from among
    // the keys, or at the end by the hand-back.
    return answer;
}

void AnsiTerminal::take_late_answer() {
    if (keys_.take_position_report()) {
        keys_.expect_position_report(false);
        terminal::answer_came();
    }
}

terminal::Wait AnsiTerminal::read_some(int timeout_ms) {
    char bytes[256];
    const terminal::Transfer transfer = terminal::read_bytes(fd_, bytes, sizeof bytes, timeout_ms);
    // A terminal that has gone gives the end of its input.
    if (transfer.outcome != terminal::Wait::ready) return transfer.outcome;
    if (transfer.count == 0) return terminal::Wait::failed;
    terminal::restore_typed_ahead(bytes, transfer.count);
    keys_.feed(bytes, transfer.count);
    return terminal::Wait::ready;
}

std::optional<Key> AnsiTerminal::read_key() {
    // When the rest of a key begun is due, also across repaints.
    std::optional<std::int64_t> rest_due;
    for (;;) {
        // The break key (also one that came during the start's question), or
        // a terminal that has gone, ends the wait alike.
        terminal::wait_for_foreground();
        if (terminal::interrupt_arrived()) return std::nullopt;
        repaint_when_due();
        take_late_answer();
        if (Key key; keys_.take(key)) return key;
        int timeout_ms = terminal::no_time_limit;
        if (keys_.awaiting_more()) {
            if (!rest_due) rest_due = terminal::monotonic_ms() + lone_escape_ms;
            timeout_ms = static_cast<int>(std::max<std::int64_t>(0, *rest_due - terminal::monotonic_ms()));
        }
        switch (read_some(timeout_ms)) {
            case terminal::Wait::ready: rest_due.reset(); break;
            case terminal::Wait::timed_out: keys_.give_up_waiting(); rest_due.reset(); break;
            case terminal::Wait::repaint_due: break;
            case terminal::Wait::interrupted:
            case terminal::Wait::failed: return std::nullopt;
        }
    }
}

void AnsiTerminal::repaint() {
    // The screen keeps the size it had at the start; the terminal shows what fits.
    if (const auto size = terminal::window_size(fd_)) updates_.clip_to(size->columns, size->rows);
    updates_.repaint();
}

void AnsiTerminal::repaint_when_due() {
    if (terminal::take_repaint_due()) repaint();
}

void AnsiTerminal::discard_keys() {
    terminal::discard_typed_input(fd_);
    keys_.clear();
}

bool AnsiTerminal::break_pressed() { return terminal::interrupt_arrived(); }

AnsiTerminal& open_ansi_terminal() {
    static AnsiTerminal& display = [] () -> AnsiTerminal& {
        const terminal::OpenedTerminal opened = terminal::open_controlling_terminal();
        if (opened.fd < 0) end_without_terminal(opened.error);
        const terminal::RawMode mode{.interrupt_key = terminal::InterruptKey::signal,
                                     .farewell = farewell,
                                     .repaints = true};
        if (const int error = terminal::enter_raw_mode(opened.fd, mode); error != 0)
            end_without_terminal(error);
        // Never destroyed: the screen is in use until the very end.
        return *new AnsiTerminal(opened.fd, terminal::erase_character());
    }();
    return display;
}

}  // namespace screen
