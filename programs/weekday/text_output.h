#pragma once
// Standard output in text mode: every LF goes out as CR LF. A character
// device sees each write at once; a file or pipe gets blocks of 512 bytes
// and the rest when the program ends. A terminal is sent UTF-8.
#include "console/text.h"

// The text, then a line end.
void put_line(console::TextView text);

// The text alone, without line end.
void put_text(console::TextView text);

// Writes out what waits for a character device: the keyboard is about to be read.
void write_out_device_output();
