#pragma once
// What every program of a kind shares beyond its own catalog fields.
#include <string>
#include <string_view>
#include <vector>

namespace generator {

struct Kind {
    std::string name;
    std::vector<std::string> libraries;  // what the build links
    std::string writes;                  // what its output is
    std::string exit_codes;              // the codes every program of the kind may end with
    bool stops_with_run_time_errors;     // its manual tells how to locate one
};

const Kind* find_kind(std::string_view name);
std::string kind_names();  // for a message: the kinds there are

// The kind's exit codes, then the program's own (its Exit: field).
std::string exit_codes(const Kind& kind, const std::string* own);

}  // namespace generator
