#pragma once
// The inputs of a stream exercise: cases made from its input form (edge
// values, layouts, the end of input, random ones), the bytes a case types,
// and the smaller cases a failing one is shrunk to.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "checker/catalog.h"

namespace checker {

struct Case {
    std::vector<std::string> items;  // each item's text; "\n" stands for a line end
    std::vector<std::string> gaps;   // what stands before each item that may share a line
    std::size_t typed = 0;           // how many items come before the input ends
    bool closed = true;              // the last one ended by its line end
    bool crlf = false;               // line ends CR LF, not LF
    std::string raw;                 // an example's bytes, taken as they are
};

// A named group of cases, one line of the report.
struct CaseGroup {
    std::string name;
    std::vector<Case> cases;
};

std::string render(const std::vector<FormItem>& form, const Case& input);

// The example sessions, each item's edge values, the layouts, the end of
// input, then `count` random cases from `seed`.
std::vector<CaseGroup> make_groups(const Exercise& exercise, int count, std::uint64_t seed);

// Cases smaller than `input` (fewer items, smaller numbers, fewer
// characters, a plainer layout), the likeliest first.
std::vector<Case> smaller_cases(const std::vector<FormItem>& form, const Case& input);

}  // namespace checker
