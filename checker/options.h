#pragma once
// The command line of console-course check.
#include <optional>
#include <string>
#include <vector>

#include "checker/stream_check.h"

namespace checker {

struct Options {
    Settings settings;
    bool json = false;
    int jobs = 1;                  // programs checked side by side
    std::string course_programs;   // the directory of the course's programs
    std::string catalog;           // catalog.json
    std::string exercise;
    std::vector<std::string> programs;
    bool help = false;
    bool version = false;
};

// Throws UsageError for what it cannot take.
Options parse_options(const std::vector<std::string>& arguments);

extern const char* const usage_text;

}  // namespace checker
