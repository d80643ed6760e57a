/*
 * Turns one entry of the JSON catalog into an Exercise. load_exercise finds the entry by name,
 * hands its input form to parse_form and the first line of its example to printf_input, which
 * decodes the shell command into input bytes. One table maps the form's words to item kinds and
 * the kinds to phrases for people, so parse_form and kind_name share their list of kinds.
 */
#include "checker/catalog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "checker/shown_text.h"

namespace checker {

namespace {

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
    return "?";
}

// Blanks separate the words, and "/" sets own_line for the item after it: "integer integer /
// enter" gives own_line true, false, true. The first item counts as standing on its own line.
std::vector<FormItem> parse_form(std::string_view text) {
    std::vector<FormItem> form;
    bool own_line = true;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // Steps over the blank; after the last word this lies past the end and stops the loop. Two
        // blanks in a row give an empty word, skipped below.
        at = end + 1;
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
        if (!known) throw std::runtime_error("the catalog's input form has an unknown item '" + std::string(word) + "'");
        own_line = false;
    }
    return form;
}

std::string printf_input(std::string_view command) {
    static constexpr std::string_view start = "printf '";
    if (command.substr(0, start.size()) != start) return {};
    std::string utf8;
    // Stops at the closing quote, so the rest of the pipeline is ignored.
    for (std::size_t at = start.size(); at < command.size() && command[at] != '\''; ++at) {
        if (command[at] != '\\' || at + 1 == command.size()) {
            utf8 += command[at];
            continue;
        }
        const char escaped = command[++at];
        switch (escaped) {
            case 'n': utf8 += '\n'; break;
            case 'r': utf8 += '\r'; break;
            case 't': utf8 += '\t'; break;
            case 'x':
                // Two hex digits make one byte: \x1A gives 26.
                utf8 += static_cast<char>(std::stoi(std::string(command.substr(at + 1, 2)), nullptr, 16));
                at += 2;
                break;
            default: utf8 += escaped; break;
        }
    }
    return cp866_of(utf8);
}

Exercise load_exercise(const std::string& catalog_file, const std::string& name) {
    std::ifstream file(catalog_file);
    if (!file) throw std::runtime_error("cannot read the catalog " + catalog_file);
    const nlohmann::json catalog = nlohmann::json::parse(file);
    std::string names;
    for (const nlohmann::json& program : catalog.at("programs")) {
        const std::string program_name = program.at("program");
        // Collected on the way so that the error for an unknown name can list the whole catalog.
        names += (names.empty() ? "" : " ") + program_name;
        if (program_name != name) continue;
        Exercise exercise;
        exercise.name = name;
        exercise.screen = program.at("kind") == "screen";
        exercise.form = parse_form(program.at("input").get<std::string>());
        const std::string example = program.value("example", "");
        // Only the example's first line is taken as the command; without a line end substr takes
        // it all.
        const std::string input = printf_input(example.substr(0, example.find('\n')));
        if (!input.empty()) exercise.examples.push_back(input);
        return exercise;
    }
    throw UsageError("no exercise named '" + name + "' (exercises: " + names + ")");
}

}  // namespace checker
