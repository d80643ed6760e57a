#pragma once
// What the programs and the console-course command say of themselves.
#include <string>
#include <vector>

#include "catalog_file.h"

namespace generator {

// A source file to build into the program: its answers to --help and
// --version, given before anything else runs.
std::string about_source(const Stanza& stanza, const std::string& version);

// The console-course command (a shell script), which runs the programs.
std::string course_command(const std::vector<Stanza>& stanzas, const std::string& version);

// The table of programs of the student's guide, in Markdown.
std::string programs_table(const std::vector<Stanza>& stanzas);

}  // namespace generator
