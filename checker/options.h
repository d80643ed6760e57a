#pragma once
// The command line of console-course check.
#include <string>
#include <vector>

#include "checker/stream_check.h"

namespace checker {

struct Options {
    Settings settings;
    bool json = false;
    int jobs = 1;                  // runs side by side
    std::string course_programs;   // the directory of the course's programs
    std::string catalog;           // catalog.json
    std::string stanza;            // a teacher's exercise, in the catalog's form
    std::string reference;         // and its program
    std::string exercise;
    std::vector<std::string> programs;
    bool help = false;
    bool version = false;
};

// Options stand anywhere, before or after the names; "--" ends them.
// Throws UsageError for what it cannot take.
Options parse_options(const std::vector<std::string>& arguments);

extern const char* const usage_text;

}  // namespace checker
