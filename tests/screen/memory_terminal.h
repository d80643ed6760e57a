#pragma once
// What a screen program built on the memory display (memory_terminal.cpp)
// reads and prints, shared with the tests that run it.
//
// Standard input: a first line "<columns> <rows> <attribute in hex>" (the
// display's size and the attribute found under the cursor at (1, 1)), then
// one byte per key; 0 and a scan code is an extended key, 0 and 0 the
// break key. Standard output, at the program's end: the rows' characters,
// one line each, then the rows' attributes as two hex digits a cell, then
// "cursor <column> <row>" and "bells <count>".
namespace memory_terminal {

// The exit code when the program still waited for a key after the last one.
inline constexpr int still_waiting = 99;

}  // namespace memory_terminal
