#pragma once
// A screen program on a pseudo-terminal of 80 x 25 under its keeper, its
// screen kept by the emulated terminal: after the start and after each key, the cells
// as they stand once the program waits again.
#include <string>
#include <vector>

#include "checker/run.h"

namespace checker {

ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys, const Limits& limits);

}  // namespace checker
