#pragma once
// A screen program's run in the page, as the native checker makes it on a
// pseudo-terminal (checker/screen_run.cpp): the program in a worker on the
// page's terminal device (web/site/editor/screen-runs.js), its output read
// on the same terminal model, after the start and after each key the cells
// as they stand once the program waits again.
#include <string>
#include <vector>

#include "checker/run.h"

namespace checker {

ScreenRun run_on_screen_in_page(const std::string& program, const std::vector<std::string>& keys,
                                const Limits& limits);

}  // namespace checker
