/*
 * Turns the description of an exercise into an Exercise, from either the JSON catalog or a stanza
 * of "Field: value" lines. Both ways find the fields in their own manner and meet in exercise_of,
 * which parses the input form and decodes the example's printf command into the bytes a program
 * would read. Mistakes in the data or in the requested name surface as UsageError, so a caller
 * gets either a complete exercise with a non-empty form or an exception.
 */
#include "checker/catalog.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "checker/shown_text.h"

namespace checker {

namespace {

// Ties the word used in a form to its kind and to the name shown to people. parse_form searches by
// word and kind_name by kind, so a new kind needs a row here.
struct KindWord {
    std::string_view word;
    ItemKind kind;
    std::string_view name;
};

constexpr KindWord kind_words[] = {
    {"integer", ItemKind::integer, "a whole number"}, {"real", ItemKind::real, "a real number"},
    {"char", ItemKind::character, "a character"},     {"text", ItemKind::text, "a line of text"},
    {"day", ItemKind::day, "the day's number"},       {"key", ItemKind::key, "a key"},
    {"enter", ItemKind::enter, "the closing Enter"},
};

}  // namespace

std::string_view kind_name(ItemKind kind) {
    for (const KindWord& entry : kind_words)
        if (entry.kind == kind) return entry.name;
    // Reached only by a kind without a row in the table.
    return "?";
}

std::vector<FormItem> parse_form(std::string_view text) {
    std::vector<FormItem> form;
    // The first item begins a line, so it counts as own_line without a slash. "integer integer /
    // enter" gives true, false, true.
    bool own_line = true;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // May step one past the end after the last word, which the loop condition allows for.
        at = end + 1;
        // Two blanks in a row give an empty word. Only blanks separate words: a tab or line end
        // becomes part of a word, which is then unknown.
        if (word.empty()) continue;
        if (word == "/") {
            own_line = true;
            continue;
        }
        bool known = false;
        for (const KindWord& entry : kind_words) {
            if (entry.word != word) continue;
            form.push_back({entry.kind, own_line});
            known = true;
        }
        if (!known) throw UsageError("the input form has an unknown item '" + std::string(word) + "'");
        own_line = false;
    }
    return form;
}

std::string printf_input(std::string_view command) {
    static constexpr std::string_view start = "printf '";
    // The command must begin with exactly this text; a double quote or a second blank means no
    // input is found.
    if (command.substr(0, start.size()) != start) return {};
    std::string utf8;
    for (std::size_t at = start.size(); at < command.size() && command[at] != '\''; ++at) {
        // A backslash that ends the command has nothing to escape and is kept as it is.
        if (command[at] != '\\' || at + 1 == command.size()) {
            utf8 += command[at];
            continue;
        }
        const char escaped = command[++at];
        switch (escaped) {
            case 'n': utf8 += '\n'; break;
            case 'r': utf8 += '\r'; break;
            case 't': utf8 += '\t'; break;
            case 'x': {
                // Up to two hexadecimal digits, as printf takes them.
                int value = 0, digits = 0;
                while (digits < 2 && at + 1 < command.size() && std::isxdigit(static_cast<unsigned char>(command[at + 1]))) {
                    const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(command[++at])));
                    // The digit is in lower case by now, and letters sort after '9' in ASCII. For
                    // \x1b this computes 1 * 16 + 11 = 27.
                    value = value * 16 + (digit <= '9' ? digit - '0' : digit - 'a' + 10);
                    ++digits;
                }
                // Without a digit after it, \x stays as those two characters.
                utf8 += digits > 0 ? std::string(1, static_cast<char>(value)) : std::string("\\x");
                break;
            }
            default: utf8 += escaped; break;
        }
    }
    // Converted only once the text is complete, because the bytes of one UTF-8 letter may come
    // from separate \x escapes.
    return cp866_of(utf8);
}

namespace {

// Counts the insertions, deletions and replacements that turn one name into the other, ignoring
// case. A single row of the usual table is kept, so "cat" and "cart" are 1 apart and "Prime" and
// "prime" 0.
std::size_t edit_distance(std::string_view left, std::string_view right) {
    std::vector<std::size_t> row(right.size() + 1);
    for (std::size_t column = 0; column <= right.size(); ++column) row[column] = column;
    for (std::size_t line = 1; line <= left.size(); ++line) {
        std::size_t diagonal = row[0];
        row[0] = line;
        for (std::size_t column = 1; column <= right.size(); ++column) {
            // Saves the old value before it is overwritten, as the next column needs it for its
            // diagonal.
            const std::size_t above = row[column];
            row[column] = std::min({row[column] + 1, row[column - 1] + 1,
                                    diagonal + (std::tolower(static_cast<unsigned char>(left[line - 1])) !=
                                                std::tolower(static_cast<unsigned char>(right[column - 1])))});
            diagonal = above;
        }
    }
    return row[right.size()];
}

Exercise exercise_of(const std::string& name, std::string_view kind, const std::string& input,
                     const std::string& example) {
    Exercise exercise;
    exercise.name = name;
    exercise.screen = kind == "screen";
    exercise.form = parse_form(input);
    if (exercise.form.empty()) throw UsageError("the exercise " + name + " has an empty Input: field");
    // Only the first line of the example is decoded. An exercise without a usable one is still
    // valid, and its examples stay empty.
    const std::string typed = printf_input(example.substr(0, example.find('\n')));
    if (!typed.empty()) exercise.examples.push_back(typed);
    return exercise;
}

}  // namespace

Exercise exercise_from_catalog(std::string_view json_text, const std::string& name) try {
    // The false makes bad JSON return a discarded value instead of throwing, and the test below
    // catches that. The test for "programs" must come first, since [] on a const object requires
    // the key to exist.
    const nlohmann::json catalog = nlohmann::json::parse(json_text, nullptr, false);
    if (catalog.is_discarded() || !catalog.contains("programs") || !catalog["programs"].is_array())
        throw UsageError("the catalog is not the course's catalog.json");
    std::string names, nearest;
    std::size_t nearest_distance = 3;  // a slip of up to two letters
    for (const nlohmann::json& program : catalog["programs"]) {
        const std::string program_name = program.value("program", "");
        names += (names.empty() ? "" : " ") + program_name;
        if (program_name != name) {
            // The strict comparison keeps the first of equally near names. A name that differs
            // only in case has distance 0 and is suggested, not accepted.
            if (const std::size_t distance = edit_distance(program_name, name); distance < nearest_distance)
                nearest = program_name, nearest_distance = distance;
            continue;
        }
        if (!program.contains("input") || !program["input"].is_string())
            throw UsageError("the catalog's " + name + " has no Input: field (the form of its input)");
        return exercise_of(name, program.value("kind", ""), program["input"], program.value("example", ""));
    }
    if (!nearest.empty()) throw UsageError("no exercise named '" + name + "': did you mean " + nearest + "?");
    // The loop has passed every program by now, so the list of names is complete.
    throw UsageError("no exercise named '" + name + "' (exercises: " + names + ")");
} catch (const nlohmann::json::exception& error) {
    // A field of another type than the catalog's.
    throw UsageError(std::string("the catalog is not the course's catalog.json: ") + error.what());
}

Exercise exercise_from_stanza(std::string_view text) {
    std::map<std::string, std::string> fields;
    // Points at the value in the map that a continuation line extends. Entries of a std::map stay
    // in place when others are added, so the pointer remains good.
    std::string* last = nullptr;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line(text.substr(at, end - at));
        at = end + 1;
        ++number;
        // Skipped lines are still counted for messages and do not end a field, so a continuation
        // after them joins the field above.
        if (line.empty() || line.starts_with('#')) continue;
        if (line[0] == ' ' || line[0] == '\t') {
            if (!last) throw UsageError("stanza line " + std::to_string(number) + ": a continuation with no field above it");
            *last += "\n" + (line == " ." ? std::string() : line.substr(1));
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            throw UsageError("stanza line " + std::to_string(number) + ": not \"Field: value\"");
        std::string value = line.substr(colon + 1);
        // A value of blanks alone becomes empty, because npos as the count erases everything. A
        // field given twice keeps its last value.
        value.erase(0, value.find_first_not_of(' '));
        last = &(fields[line.substr(0, colon)] = value);
    }
    for (const char* required : {"Program", "Kind", "Input"})
        if (fields[required].empty()) throw UsageError(std::string("the stanza has no ") + required + ": field");
    const std::string& kind = fields["Kind"];
    if (kind != "console" && kind != "screen" && kind != "own")
        throw UsageError("the stanza's Kind: is console, screen or own, not '" + kind + "'");
    return exercise_of(fields["Program"], kind, fields["Input"], fields["Example"]);
}

}  // namespace checker
