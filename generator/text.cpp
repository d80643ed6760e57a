/*
 * Shapes text for help output, roff and JSON. For roff the steps have a fixed order that roff_text
 * shows: drop backquotes, escape, wrap, then guard the line starts. wrapped is the common filler,
 * given a length function because roff lines are measured as mandoc sees them. json_string decodes
 * UTF-8 first and writes everything beyond ASCII as escapes.
 */
#include "text.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace generator {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string plain(std::string text) { return replace_all(std::move(text), "`", ""); }

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = upper(text.substr(0, 1))[0];
    return text;
}

// Fills greedily: a line may be exactly width long, and a longer single word is kept whole on its
// own line. Newlines in the text count as spaces, and the result has no line end of its own.
std::string wrapped(const std::string& text, const std::string& indent, int width, Measure length) {
    std::string result;
    std::string line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (line.empty()) {
            line = word;
        } else if (static_cast<int>(length(line) + 1 + length(word)) > width) {
            result += line + '\n';
            line = indent + word;
        } else {
            line += ' ' + word;
        }
    }
    return result + line;
}

std::string block(const std::string& text, int column) {
    return replace_all(wrapped(text, "", text_width - column), "\n", "\n" + std::string(column, ' '));
}

// Backslashes first: the other way round, - would become \- and then \e-.
std::string roff_escaped(std::string text) {
    return replace_all(replace_all(std::move(text), "\\", "\\e"), "-", "\\-");
}

// A period or apostrophe at a line start would make roff read the line as a request; \& prints
// nothing and prevents it.
std::string roff_guarded(const std::string& roff) {
    std::string result;
    bool line_start = true;
    for (const char c : roff) {
        if (line_start && (c == '.' || c == '\'')) result += "\\&";
        result += c;
        line_start = c == '\n';
    }
    return result;
}

namespace {

// A line's length as mandoc counts it: a character beyond ASCII as the
// escape it stands for (\[uXXXX]).
std::size_t mandoc_length(const std::string& text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte counts 8 and its followers 0: ш, bytes d1 88, counts 8, as \[u0448] does.
        length += byte < 0x80 ? 1 : (byte & 0xc0) == 0xc0 ? 8 : 0;
    }
    return length;
}

}  // namespace

std::string roff_filled(const std::string& roff) {
    constexpr int roff_width = 80;
    std::string result;
    std::istringstream lines(roff);
    for (std::string line; std::getline(lines, line);)
        result += (result.empty() ? "" : "\n") + wrapped(line, "", roff_width, mandoc_length);
    // Guarding waits until now because wrapping can move a word such as .nf to the start of a
    // line.
    return roff_guarded(result);
}

std::string roff_text(const std::string& text) { return roff_filled(roff_escaped(plain(text))); }

namespace {

// The code points of UTF-8 text (the catalog's and the guides' are UTF-8).
std::vector<std::uint32_t> code_points(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The mask keeps the lead byte's payload, 0x1f for two bytes: d1 88 gives 0x11 << 6 | 0x08
        // = 0x448.
        std::uint32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int i = 1; i < length && at + i < text.size(); ++i)
            point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3f);
        points.push_back(point);
        at += length;
    }
    return points;
}

std::string u_escape(std::uint32_t unit) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(unit));
    return hex;
}

}  // namespace

std::string json_string(const std::string& text) {
    std::string result = "\"";
    for (const std::uint32_t point : code_points(text)) {
        switch (point) {
            case '"': result += "\\\""; break;
            case '\\': result += "\\\\"; break;
            case '\b': result += "\\b"; break;
            case '\f': result += "\\f"; break;
            case '\n': result += "\\n"; break;
            case '\r': result += "\\r"; break;
            case '\t': result += "\\t"; break;
            default:
                if (point < 0x20 || (point > 0x7f && point < 0x10000)) {
                    result += u_escape(point);
                } else if (point >= 0x10000) {  // a surrogate pair
                    result += u_escape(0xd800 + ((point - 0x10000) >> 10));
                    result += u_escape(0xdc00 + ((point - 0x10000) & 0x3ff));
                } else {
                    result += static_cast<char>(point);
                }
        }
    }
    return result + '"';
}

}  // namespace generator
