#pragma once
// An exercise as the course's catalog (catalog.json) tells it: its kind,
// the form of its input and the inputs of its example sessions.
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

// A mistake in what the user asked for (exit code 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Exercise load_exercise(const std::string& catalog_file, const std::string& name);

// The catalog's form, such as "integer integer / enter".
std::vector<FormItem> parse_form(std::string_view text);

// The bytes that printf makes of the first argument of a command
// "printf '...' | ...", or "" when the command has none.
std::string printf_input(std::string_view command);

std::string_view kind_name(ItemKind kind);

}  // namespace checker
