#pragma once
// Standard input in text mode through a buffer of 512 bytes: CR bytes are
// dropped, so a line ends with LF; a Ctrl-Z (26), or a read that gives
// nothing (a Ctrl-D on a terminal), ends the input for good.
// Typed UTF-8 arrives as code page 866.

inline constexpr int end_of_input = -1;

// The next byte, refilling the buffer when it is used up; end_of_input
// when there is no more.
int peek_input();

// Takes the byte that peek_input gave.
void take_input();
