/*
 * Reads the build's list and widens each program's files by the headers of programs/ they include,
 * directly or through others. The listed files come first, then headers in the order they are met.
 */
#include "sources.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace generator {
namespace {

// The files of programs/ that one file includes, relative to the root.
std::vector<std::string> included(const std::string& file) {
    static const std::string directive = "#include \"programs/";
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(directive, 0) != 0) continue;
        // Starts at the p of programs/, 19 - 9 = 10, so that #include "programs/a.h" yields
        // programs/a.h.
        const auto start = directive.size() - std::string("programs/").size();
        const auto end = line.find('"', start);
        if (end != std::string::npos) found.push_back(line.substr(start, end - start));
    }
    return found;
}

std::vector<std::string> followed(std::deque<std::string> pending, const std::string& root) {
    std::vector<std::string> found;
    while (!pending.empty()) {
        const std::string source = pending.front();
        pending.pop_front();
        // Skipping what is already found also ends the loop when headers include each other.
        if (std::find(found.begin(), found.end(), source) != found.end()) continue;
        // A file that cannot be opened under root is left out without an error.
        if (!std::ifstream(root + "/" + source)) continue;
        found.push_back(source);
        for (auto& include : included(root + "/" + source)) pending.push_back(std::move(include));
    }
    return found;
}

}  // namespace

SourceLists read_source_lists(const std::string& path, const std::string& root) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    SourceLists lists;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string program;
        if (!(words >> program)) continue;
        std::deque<std::string> given;
        for (std::string source; words >> source;) given.push_back(source);
        // A program named on two lines keeps the later line's list.
        lists[program] = followed(std::move(given), root);
    }
    return lists;
}

}  // namespace generator
