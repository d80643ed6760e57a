#pragma once
// An exercise as the course's catalog tells it (catalog.json, or a stanza
// of programs/catalog's own form, a teacher's): its kind, the form of its
// input and the inputs of its example sessions.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

enum class ItemKind { integer, real, character, text, day, key, enter };

struct FormItem {
    ItemKind kind;
    bool own_line;  // after a line end, not after a blank
};

struct Exercise {
    std::string name;
    bool screen = false;             // drawn on the terminal, not streamed
    std::vector<FormItem> form;
    std::vector<std::string> examples;  // the example sessions' input bytes
};

// A mistake in what the user asked for, or in a stanza given (exit code 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The exercise `name` of catalog.json's text; "did you mean" for a near name.
Exercise exercise_from_catalog(std::string_view json_text, const std::string& name);
// A stanza's text: "Field: value" lines, continued by lines that begin
// with a blank; Program, Kind and Input are required.
Exercise exercise_from_stanza(std::string_view text);

// The catalog's form, such as "integer integer / enter"; throws UsageError.
std::vector<FormItem> parse_form(std::string_view text);

// The bytes that printf makes of the first argument of a command
// "printf '...' | ...", or "" when the command has none.
std::string printf_input(std::string_view command);

std::string_view kind_name(ItemKind kind);

}  // namespace checker
