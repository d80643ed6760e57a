#pragma once
// One key straight from standard input, past its buffer.

// The code of one byte read from standard input, 26 at the end of input.
// From a terminal: one key press without echo, decoded as the screen
// decodes its keys (terminal/key_decoder.h): Ctrl-C an ordinary key (3),
// Backspace 8, a typed character as its code page 866 byte, and 0 for an
// extended key (an arrow, a function key, Alt with a key), whose remaining
// bytes are read too.
int get_key();
