#pragma once
// Standard output in text mode: every LF goes out as CR LF. A character
// device sees each write at once; a file or pipe gets blocks of 512 bytes
// and the rest when the program ends. A terminal is sent UTF-8.
#include "terminal/cp866_text.h"

// The text, then a line end.
void put_line(terminal::TextView text);

// The text alone, without line end.
void put_text(terminal::TextView text);

// Writes out what waits for a character device: the keyboard is about to be read.
void write_out_device_output();
