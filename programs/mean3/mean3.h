#pragma once
// The steps that mean3a, mean3b and mean3c share: the numbers, asking for
// them one by one (mean3a and mean3b), and the mean itself. Each program's
// main says how it asks and how it prints the mean.
#include "console/console.h"

inline console::Integer a, b, c;
inline console::Real48 s;

// A prompt before each number; whatever follows a number on its line is
// discarded, so the next prompt waits for a new line.
inline void ask_for_each_number() {
    using namespace console;
    write_text("введите первое число  "_cp);
    a = read_integer();
    skip_line();
    write_text("введите второе число  "_cp);
    b = read_integer();
    skip_line();
    write_text("введите третье число  "_cp);
    c = read_integer();
    skip_line();
}

inline void compute_mean() {
    using namespace console;
    // The sum wraps modulo 65536 before it becomes a real.
    const Integer sum = static_cast<Integer>(a + b + c);
    s = Real48(sum) / 3.0_r;
}

[[noreturn]] inline void write_mean_and_end(console::TextView label, console::Integer width,
                                            console::Integer decimals) {
    using namespace console;
    write_text(label);
    write_real(s, width, decimals);
    write_line();
    closing_prompt();
    end_program();
}
