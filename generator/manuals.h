#pragma once
// The manual pages made from the catalog: the console-course command's and
// one per program.
#include <string>
#include <vector>

#include "catalog_file.h"

namespace generator {

struct ManualHeader {
    std::string version;
    std::string date;  // of the release, YYYY-MM-DD
};

// The title line, .TH, of a page of the course.
std::string title_line(const std::string& title, int section, const ManualHeader& header);

std::string program_manual(const Stanza& stanza, const ManualHeader& header);
std::string command_manual(const std::vector<Stanza>& stanzas, const ManualHeader& header);

}  // namespace generator
