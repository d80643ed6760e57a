/*
 * Turns code page 866 bytes into text a person can read and finds where two outputs part.
 * shown_output and shown_input walk the bytes one at a time and share the helpers that convert
 * high bytes and escape control bytes; cp866_of goes the other way. compare_outputs splits both
 * outputs into lines, finds the first unequal line and the first unequal byte in it, then renders
 * both sides through shown_line.
 */
#include "checker/shown_text.h"

#include <cstdio>
#include <vector>

#include "terminal/cp866.h"

namespace checker {

namespace {

std::string utf8_of(unsigned char byte) {
    char out[4];
    return std::string(out, terminal::encode_utf8(terminal::cp866_glyph[byte], out));
}

std::string escaped(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// Each view keeps its "\n" and points into `bytes`, which must outlive the result. Text after the
// last "\n" is a line too, so "a\nb" gives "a\n" and "b"; empty input gives no lines.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(at, stop - at));
        at = stop;
    }
    return lines;
}

// A line's text, its line end written out when asked.
std::string shown_line(std::string_view line, bool with_end) {
    std::string_view end;
    if (line.ends_with("\r\n")) end = "\\r\\n";
    else if (line.ends_with("\n")) end = "\\n";
    // `end` holds two written characters for each real byte, so half its size is what to cut: a CR
    // LF is written with 4 characters and takes 2 bytes.
    const std::size_t body = line.size() - (end.size() / 2);
    return shown_output(line.substr(0, body)) + (with_end ? std::string(end) : "");
}

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    // Continuation bytes (10xxxxxx) are not counted, so a Cyrillic letter of two bytes is one
    // character.
    for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string cp866_of(std::string_view utf8) {
    std::string out(utf8.size() + 1, '\0');
    terminal::Utf8Decoder decoder;
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    std::size_t count = decoder.decode(utf8.data(), utf8.size(), bytes);
    // finish writes behind what decode produced, so its count is added before the buffer is cut to
    // length.
    count += decoder.finish(bytes + count);
    out.resize(count);
    return out;
}

std::string shown_output(std::string_view bytes) {
    std::string text;
    for (const char each : bytes) {
        const auto byte = static_cast<unsigned char>(each);
        if (byte >= 128) text += utf8_of(byte);
        else if (byte >= 32 || byte == '\t' || byte == '\n') text += each;
        else if (byte == '\r') text += "\\r";
        else text += escaped(byte);
    }
    return text;
}

std::string shown_input(std::string_view bytes) {
    std::string text;
    for (const char each : bytes) {
        const auto byte = static_cast<unsigned char>(each);
        if (each == '\n') text += "\\n";
        else if (each == '\r') text += "\\r";
        else if (each == '\t') text += "\\t";
        else if (each == '\\') text += "\\\\";
        else if (byte >= 128) text += utf8_of(byte);
        else if (byte < 32 || byte == 127) text += escaped(byte);
        else text += each;
    }
    return text;
}

Comparison compare_outputs(std::string_view expected, std::string_view actual) {
    const std::vector<std::string_view> wanted = lines_of(expected), got = lines_of(actual);
    Comparison result;
    std::size_t first = 0;
    while (first < wanted.size() && first < got.size() && wanted[first] == got[first]) ++first;
    result.line = first + 1;
    // A side that has run out of lines compares as an empty line, which puts the difference at
    // column 1.
    const std::string_view wanted_line = first < wanted.size() ? wanted[first] : "";
    const std::string_view got_line = first < got.size() ? got[first] : "";
    std::size_t same = 0;
    while (same < wanted_line.size() && same < got_line.size() && wanted_line[same] == got_line[same]) ++same;
    // The marker's column counts the characters shown before it.
    const std::string before = shown_output(wanted_line.substr(0, same));
    result.column = characters(before) + 1;
    // Lines equal without their ends can differ only there, so the ends are written out. For
    // "ab\r\n" against "ab\n", `same` is 2 and the marker stands at column 3, under the first
    // backslash.
    const bool ends_differ = shown_line(wanted_line, false) == shown_line(got_line, false);
    auto show = [&](const std::vector<std::string_view>& lines) {
        std::string text;
        for (std::size_t index = 0; index < lines.size() && index <= first + 2; ++index) {
            text += "  " + shown_line(lines[index], index == first && ends_differ) + "\n";
            if (index == first) text += "  " + std::string(result.column - 1, ' ') + "^\n";
        }
        if (first >= lines.size()) text += "  (nothing more)\n  ^\n";
        return text;
    };
    result.expected = show(wanted);
    result.actual = show(got);
    return result;
}

}  // namespace checker
