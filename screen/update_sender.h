#pragma once
// When the terminal is told what changed, and how: the difference between
// what it shows and the grid, in one write, at every wait for a key and at
// the end, and at any screen operation that finds the oldest unsent change
// `longest_hold_ms` old. Between two operations with no wait between them a
// person sees nothing, so nothing is sent there; the clock is only looked at
// (no timer, no thread, no signal).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screen/ansi_renderer.h"
#include "screen/grid.h"

namespace screen {

class UpdateSender {
public:
    static constexpr std::int64_t longest_hold_ms = 20;

    // Milliseconds of a clock that never goes back.
    using Clock = std::function<std::int64_t()>;
    // One write of all the bytes to the terminal.
    using Write = std::function<void(const std::string&)>;

    UpdateSender(Clock clock, Write write) : clock_(std::move(clock)), write_(std::move(write)) {}

    // The end of a screen operation that changed the picture (cells, cursor
    // or bell): sent with the next send, or now if the oldest unsent change
    // has waited `longest_hold_ms`. The grid stays in use until then.
    void operation_done(Grid& grid, Position cursor);
    // Sounds the bell with the next send.
    void bell() { bell_ = true; }
    // Sends every unsent change now: a wait for a key, or the end.
    void send(Grid& grid, Position cursor);

    // What the terminal shows is no longer known (it was resized or
    // continued): the next send draws every cell.
    void forget_shown() { renderer_.forget_shown(); }
    // Forgets, and sends the last picture given at once.
    void repaint();
    // The terminal's size changed to this (see AnsiRenderer::clip_to).
    void clip_to(int columns, int rows) { renderer_.clip_to(columns, rows); }

private:
    Clock clock_;
    Write write_;
    AnsiRenderer renderer_;
    std::string batch_;
    bool bell_ = false;
    std::optional<std::int64_t> oldest_unsent_;  // when the oldest unsent change was made
    Grid* grid_ = nullptr;                    // the last picture given
    Position cursor_;
};

}  // namespace screen
