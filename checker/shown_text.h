#pragma once
// Bytes shown to a person: code page 866 as UTF-8, an input as typed, two
// outputs line by line with their first difference marked.
#include <string>
#include <string_view>

namespace checker {

// UTF-8 text as code page 866 ('?' for what the code page lacks).
std::string cp866_of(std::string_view utf8);

// Code page 866 as UTF-8; the line ends kept, other control bytes escaped.
std::string shown_output(std::string_view bytes);

// An input as printf would take it: '\n', '\r', '\t' and "\xNN" escaped,
// code page 866 letters as UTF-8.
std::string shown_input(std::string_view bytes);

// Where two outputs first differ, and both shown from their start to a
// little past that line, each line behind "  ", the first differing
// character marked with "^" under it; a line end shown as it is ("\r\n" or
// "\n") where the two differ in it.
struct Comparison {
    std::size_t line = 0;    // from 1
    std::size_t column = 0;  // from 1, in characters
    std::string expected;
    std::string actual;
};
Comparison compare_outputs(std::string_view expected, std::string_view actual);

}  // namespace checker
