#pragma once
// Texts made fit for where they go: plain lines of a width, roff, JSON.
#include <string>
#include <string_view>

namespace generator {

// The columns of --help and of the console-course command's list.
inline constexpr int text_width = 78;

std::string replace_all(std::string text, std::string_view from, std::string_view to);
// The texts outside the guides have no Markdown: its `code` marks go.
std::string plain(std::string text);
std::string capitalised(std::string text);
std::string upper(std::string text);  // ASCII letters only: the texts' own stay as written
std::string lower(std::string text);
// How long a piece of text counts.
using Measure = std::size_t (*)(const std::string&);
inline std::size_t bytes(const std::string& text) { return text.size(); }

// The words in lines of `width` at most (counted in bytes, as the build has
// always counted --help's), every line but the first behind `indent`.
std::string wrapped(const std::string& text, const std::string& indent, int width = text_width,
                    Measure length = bytes);
// The words wrapped to stand from `column` on, every line but the first indented to it.
std::string block(const std::string& text, int column);

// roff's own characters escaped: the backslash, the hyphen (a minus sign).
std::string roff_escaped(std::string text);
// roff lines none of which is taken for a request (a line that begins with
// a dot or an apostrophe).
std::string roff_guarded(const std::string& roff);
// roff lines of filled text, each of its lines wrapped at 80 bytes (the
// longest that mandoc finds good style), guarded.
std::string roff_filled(const std::string& roff);
// A catalog text for roff: plain, escaped, filled.
std::string roff_text(const std::string& text);

// The text as a JSON string, quotes included, every character beyond ASCII as \uXXXX.
std::string json_string(const std::string& text);

}  // namespace generator
