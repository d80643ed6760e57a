/*
 * Keeps one table of what the programs of a kind share and answers questions on it by name.
 * find_kind hands out pointers into the table, kind_names lists it, and exit_codes joins a kind's
 * codes with a program's own. The code numbers in the texts come from the console and screen
 * headers, so the texts follow those constants.
 */
#include "kinds.h"

#include "console/run_time_errors.h"
#include "screen/exit_codes.h"

namespace generator {
namespace {

using std::to_string;

const std::string console_writes =
    "Code page 866 with CR LF line ends on a pipe or a file, UTF-8 on a terminal. "
    "Read piped output with iconv -f cp866 -t utf-8.";

// The run-time error stop's codes, with the bad number only for a program that reads numbers.
std::string stop_codes(bool reads_numbers) {
    return "0 a normal end. NNN after the run-time error stop, whose one line "
           "\"Runtime error NNN at XXXX:XXXX.\" names the failing statement's code address "
           "(see addr2line(1)): " +
           (reads_numbers ? to_string(console::invalid_numeric_format) + " a bad number, " : "") +
           to_string(console::disk_write_error) +
           " a file or pipe that stored fewer bytes than written, or the system's error number "
           "of a failed read or write. " +
           to_string(console::interrupted_exit_code) + " the interrupt key (Ctrl-C).";
}

const std::vector<Kind>& kinds() {
    // Built once, on the first call, and never changed, so the pointers find_kind returns stay
    // valid until the program exits.
    static const std::vector<Kind> all{
        {"console", {"console"}, console_writes, stop_codes(true), true},
        // The screen programs read keys, never a number.
        {"screen", {"console", "screen"},
         "Windows and colours on the terminal (/dev/tty), made for 80 columns by 25 rows.",
         stop_codes(false) + " " + to_string(screen::no_terminal_exit_code) + " no terminal to draw on.",
         true},
        // Streams of its own: only the codes its stanza names.
        {"own", {"terminal"}, console_writes, "", false},
    };
    return all;
}

}  // namespace

const Kind* find_kind(std::string_view name) {
    for (const auto& kind : kinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

std::string kind_names() {
    std::string names;
    for (const auto& kind : kinds()) names += (names.empty() ? "" : ", ") + kind.name;
    return names;
}

std::string exit_codes(const Kind& kind, const std::string* own) {
    // An absent Exit field (null) and an empty one both leave the kind's text alone; the kind
    // "own" has no text, so its program's field stands without a leading space.
    if (!own || own->empty()) return kind.exit_codes;
    return kind.exit_codes.empty() ? *own : kind.exit_codes + " " + *own;
}

}  // namespace generator
