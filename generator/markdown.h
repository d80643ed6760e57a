#pragma once
// The guides' Markdown (doc/*.md), as far as their chapters use it, made a manual page:
// paragraphs, **bold** and `code`, links, indented command blocks, "### "
// sections and two-column tables.
#include <string>
#include <vector>

namespace generator {

// The lines of "## <heading>" up to the next chapter, the heading left out.
std::vector<std::string> guide_chapter(const std::string& guide_path, const std::string& heading);

// The lines between these two (each a line of its own) are the guide's
// alone: what holds only in the source tree.
inline constexpr const char* leave_out_mark = "<!-- not in the manual page -->";
inline constexpr const char* take_in_mark = "<!-- in the manual page -->";

// The lines as the body of a manual page; each table row a tagged
// paragraph, its header row left out; the lines left out by the marks
// above left out.
std::string markdown_roff(const std::vector<std::string>& lines);

}  // namespace generator
