#pragma once
// The runs the checker asks for, behind one small interface: the checker's
// judging (cases, comparison, shrinking, hints) makes no system call, and a
// build for the web page gives it a runner of its own.
#include <string>
#include <string_view>
#include <vector>

#include "checker/run.h"

namespace checker {

class Runner {
public:
    virtual ~Runner() = default;
    // Standard input the given bytes, then its end. `alone`: with nothing
    // else of the check running at the same time (a run that ran out of time
    // counts only once it does so alone).
    virtual Run run_piped(const std::string& program, std::string_view input, bool alone) = 0;
    // Each key typed once the program waits for one (or its screen has
    // settled), the screen taken before each key and after the last.
    virtual ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys,
                                    bool alone) = 0;
};

}  // namespace checker
