#pragma once
// The steps that sumsqa and sumsqb share. Each program's main places the
// loop test: before each pass in sumsqa, after each pass in sumsqb.
#include "console/console.h"

inline console::Integer n;
// Wider than Integer so that counting goes on past 32767: for n = 32767 the
// loop then ends after its 32767th pass instead of wrapping to -32768.
inline std::int32_t i;
inline console::Integer s;

inline void read_n(console::TextView prompt) {
    console::write_text(prompt);
    n = console::read_integer();
    console::skip_line();
    s = 0;
    i = 1;
}

inline bool more_to_add() { return i <= n; }

inline void add_next_square() {
    s = s + i * i;  // kept to its low 16 bits: the sum wraps modulo 65536
    ++i;
}

[[noreturn]] inline void write_sum_and_end() {
    using namespace console;
    write_text("s="_cp);
    write_integer(s);
    write_line();
    closing_prompt();
    end_program();
}
