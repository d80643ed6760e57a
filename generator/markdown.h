#pragma once
// The README's Markdown, as far as its chapters use it, made a manual page:
// paragraphs, **bold** and `code`, links, indented command blocks, "### "
// sections and two-column tables.
#include <string>
#include <vector>

namespace generator {

// The lines of "## <heading>" up to the next chapter, the heading left out.
std::vector<std::string> readme_chapter(const std::string& readme_path, const std::string& heading);

// The lines as the body of a manual page; each table row a tagged
// paragraph, its header row left out.
std::string markdown_roff(const std::vector<std::string>& lines);

}  // namespace generator
