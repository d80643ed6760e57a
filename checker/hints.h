#pragma once
// What a common slip would explain about a difference: its kind (what a
// smaller input has to keep while it is shrunk) and its text.
#include <string>

#include "checker/compare.h"

namespace checker {

enum class HintKind {
    none,
    hang,
    crash,
    output_limit,
    memory_limit,
    not_started,
    exit_code,
    run_time_error,
    lf_for_crlf,
    utf8_for_cp866,
    missing_closing_line,
    extra_closing_line,
    decimals,
    wrap_16bit,
    wrap_16bit_in_real,
    double_real,
    width,
    // A screen's.
    default_colours,
    colour,
    line_mode,
    left_behind,
};

struct Hint {
    HintKind kind = HintKind::none;
    std::string text;  // "" for none
};

Hint hint_for(const Run& expected, const Run& actual, Difference difference);

// Why a program could not be started, from the reason its run gives.
std::string start_failure_text(int reason);

}  // namespace checker

namespace checker {

// The kind's name in the JSON report: "lf_for_crlf".
std::string_view hint_kind_name(HintKind kind);

}  // namespace checker
