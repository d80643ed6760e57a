#pragma once
// What raw mode gives back on every way out, and how: the farewell, the
// answer to a question the terminal has not answered yet, and the settings
// found before the take. The lowest layer of the hand-over: it knows
// nothing of signals, stops or the foreground. Everything here is safe
// inside a signal handler.
#include <termios.h>

#include <string_view>

namespace terminal::hand_back {

// For the terminal `fd`, with `farewell` (which lives as long as the
// program) sent before the settings come back.
void prepare(int fd, std::string_view farewell);

// Keeps the settings the terminal has now as the ones to give back, once
// per take: until they are given back, later calls keep what was kept
// (never a take's own raw settings). 0 or the system's error number.
int keep_found();
// The settings kept (the last ones, once given back).
const termios& found();

// The terminal has raw settings now, and give_back has work to do.
void mark_taken();
bool taken();

// The farewell, the answer still open, then the settings found; nothing
// when the terminal is not taken. No signal is handled meanwhile: one
// that comes finds the terminal given back.
void give_back();

// A question was sent whose answer ends in `last_byte`: the hand-back
// waits up to `time_limit_ms` for it and takes it while the terminal is
// still raw. answer_came: it has been read.
void expect_answer(char last_byte, int time_limit_ms);
void answer_came();

// Raw mode left: nothing is given back any more.
void forget();

}  // namespace terminal::hand_back
