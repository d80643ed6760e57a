/*
 * Compares a sole argument with two exact words and, on a match, writes the text before ending the
 * process.
 */
#include "terminal/about.h"

#include "terminal/handles.h"
#include "terminal/process.h"

namespace terminal {

void answer_help_or_version(std::span<const char* const> arguments, std::string_view help,
                            std::string_view version) {
    // Index 0 is skipped, so one argument means size 2; an empty span returns here too.
    if (arguments.size() != 2) return;
    const std::string_view argument = arguments[1];
    std::string_view answer;
    if (argument == "--help")
        answer = help;
    else if (argument == "--version")
        answer = version;
    else
        return;
    write_all(standard_output, answer.data(), answer.size());
    end_process_before_start(0);
}

}  // namespace terminal
