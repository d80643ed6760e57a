// Drives the console operations named on the command line, one after the
// other, and writes what each read gave, so that the tests can run the
// console as a process on real pipes, files and terminals.
//   int, char, string, string=N, skip, prompt, line, end,
//   text=T,W   char=C,W   integer=V,W   totext=V
#include <cstdlib>
#include <cstring>

#include "console/console.h"

using namespace console;

namespace {

TextView view(const char* text) {
    return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

// "value,width" → the value text and the width.
const char* split_width(char* argument, Integer& width) {
    char* comma = std::strrchr(argument, ',');
    width = 0;
    if (comma != nullptr) {
        *comma = '\0';
        width = static_cast<Integer>(std::atoi(comma + 1));
    }
    return argument;
}

}  // namespace

int main(int count, char** arguments) {
    for (int a = 1; a < count; ++a) {
        char* command = arguments[a];
        Integer width = 0;
        if (std::strcmp(command, "int") == 0) {
            write_integer(read_integer());
            write_char('|');
        } else if (std::strcmp(command, "char") == 0) {
            write_integer(read_char());
            write_char('|');
        } else if (std::strncmp(command, "string", 6) == 0) {
            const String text = command[6] == '=' ? read_string(std::strtoul(command + 7, nullptr, 10))
                                                  : read_string();
            write_char('[');
            write_text(text);
            write_char(']');
            write_integer(static_cast<std::int32_t>(text.length()));
            write_char('|');
        } else if (std::strcmp(command, "skip") == 0) {
            skip_line();
            write_text(view("L|"));
        } else if (std::strcmp(command, "prompt") == 0) {
            closing_prompt();
        } else if (std::strcmp(command, "line") == 0) {
            write_line();
        } else if (std::strcmp(command, "end") == 0) {
            end_program();
        } else if (std::strncmp(command, "text=", 5) == 0) {
            const char* text = split_width(command + 5, width);
            write_text(view(text), width);
        } else if (std::strncmp(command, "char=", 5) == 0) {
            split_width(command + 5, width);
            write_char(static_cast<Char>(command[5]), width);
        } else if (std::strncmp(command, "integer=", 8) == 0) {
            const char* value = split_width(command + 8, width);
            write_integer(static_cast<std::int32_t>(std::strtol(value, nullptr, 10)), width);
        } else if (std::strncmp(command, "totext=", 7) == 0) {
            const String text = integer_to_text(static_cast<std::int32_t>(std::strtol(command + 7, nullptr, 10)));
            write_text(text);
            write_char('/');
            write_integer(static_cast<std::int32_t>(text.length()));
        }
    }
    end_program();
}
