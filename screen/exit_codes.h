#pragma once
// The exit code a screen program ends with when it has no terminal to draw on.
namespace screen {

inline constexpr int no_terminal_exit_code = 1;

}  // namespace screen
