/*
 * Cuts one chapter out of a Markdown guide and turns it, line by line, into roff. guide_chapter
 * picks the lines and markdown_roff converts them, remembering the kind of block the previous line
 * belonged to so that it knows when to open a paragraph or close a code block. Inline marks are
 * handled a line at a time, so a bold, code or link mark must open and close on one line.
 */
#include "markdown.h"

#include <fstream>
#include <regex>
#include <stdexcept>

#include "text.h"

namespace generator {

std::vector<std::string> guide_chapter(const std::string& guide_path, const std::string& heading) {
    std::ifstream in(guide_path, std::ios::binary);
    if (!in) throw std::runtime_error(guide_path + ": cannot be read");
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (inside) return lines;
            inside = line == "## " + heading;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    // Still outside at the end means the heading was never met; a chapter that runs to the end of
    // the file is returned below.
    if (!inside) throw std::runtime_error(guide_path + " has no chapter '## " + heading + "'");
    return lines;
}

namespace {

// One line of running text, not yet guarded.
std::string roff_line(const std::string& markdown) {
    static const std::regex bold(R"(\*\*([^*]+)\*\*)");
    static const std::regex code("`([^`]+)`");
    static const std::regex link(R"(\[([^\]]+)\]\([^)]*\))");
    // Escaping comes first: done after the replacements it would also escape the backslash of \fB.
    // **a-b** becomes \fBa\-b\fR.
    std::string text = roff_escaped(markdown);
    text = std::regex_replace(text, bold, R"(\fB$1\fR)");
    text = std::regex_replace(text, code, R"(\fB$1\fR)");
    return std::regex_replace(text, link, "$1");
}

}  // namespace

std::string markdown_roff(const std::vector<std::string>& lines) {
    static const std::regex row(R"(^\| (.*) \| (.*) \|$)");
    enum class Block { none, text, code, heading, table } block = Block::none;
    std::string roff;
    bool after_heading = true;  // a section's first paragraph needs no .PP of its own
    bool left_out = false;
    const auto paragraph = [&] {
        if (!after_heading) roff += ".PP\n";
        after_heading = false;
    };
    for (const auto& line : lines) {
        if (line == leave_out_mark || line == take_in_mark) {
            left_out = line == leave_out_mark;
            continue;
        }
        if (left_out) continue;
        if (line.rfind("    ", 0) == 0) {
            if (block != Block::code) {
                paragraph();
                roff += ".RS 4\n.nf\n";
            }
            block = Block::code;
            roff += roff_escaped(line.substr(4)) + "\n";
            continue;
        }
        // A line without the indent, even an empty one, closes the block, so commands parted by a
        // blank line become two blocks.
        if (block == Block::code) {
            roff += ".fi\n.RE\n";
            block = Block::none;
        }
        std::smatch cells;
        if (line.empty()) {
            block = Block::none;
        } else if (line.rfind("### ", 0) == 0) {
            roff += ".SH " + upper(line.substr(4)) + "\n";
            block = Block::heading;
            after_heading = true;
        } else if (line[0] == '|') {
            if (block != Block::table) {
                block = Block::table;  // the header row
            } else if (line.rfind("|-", 0) != 0 && std::regex_match(line, cells, row)) {
                // The tag stays on its line, the text below it is filled.
                roff += ".TP\n" + roff_guarded(roff_line(cells[1])) + "\n" + roff_filled(roff_line(cells[2])) + "\n";
                // The next running text then gets a .PP, which ends the indent of .TP.
                after_heading = false;
            }
        } else {
            if (block != Block::text) paragraph();
            block = Block::text;
            roff += roff_filled(roff_line(line)) + "\n";
        }
    }
    // A chapter that ends in a code block has no later line to close it.
    if (block == Block::code) roff += ".fi\n.RE\n";
    return roff;
}

}  // namespace generator
