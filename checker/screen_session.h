#pragma once
// The screens of one run, whatever the run is made on (a pseudo-terminal
// natively, the page's device in the page): after the start and after each
// key, the screen once the program has settled, then its end and what it
// leaves behind.
#include <string>
#include <vector>

#include "checker/run.h"

namespace checker {

// Session: press(keys); settle() (false once the program ran out of time);
// screen(); finish() (its end).
template <class Session>
ScreenRun take_screens(Session& session, const std::vector<std::string>& keys) {
    ScreenRun run;
    for (std::size_t key = 0; key <= keys.size(); ++key) {
        if (key > 0) session.press(keys[key - 1]);
        if (!session.settle()) break;
        run.screens.push_back(session.screen());
    }
    run.end = session.finish();
    run.last = session.screen();
    return run;
}

}  // namespace checker
