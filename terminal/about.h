#pragma once
// --help and --version, answered before a program touches the terminal.
#include <span>
#include <string_view>

namespace terminal {

// When the only argument is exactly --help or --version, writes the help or
// the version to standard output and ends the process with exit code 0;
// otherwise returns, and the arguments go unseen as ever. For a constructor.
void answer_help_or_version(std::span<const char* const> arguments, std::string_view help,
                            std::string_view version);

}  // namespace terminal
