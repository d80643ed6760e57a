#pragma once
// One key straight from standard input, past its buffer.

// The code of one byte read from standard input, 26 at the end of input.
// From a terminal: one key press without echo, Ctrl-C an ordinary key (3),
// a typed character as its code page 866 byte, and 0 for an extended key
// (an arrow, a function key), whose remaining bytes are drained.
int get_key();
