#include "terminal/end_order.h"

#include <cstddef>

namespace terminal {
namespace {

constexpr std::size_t steps = static_cast<std::size_t>(EndStep::terminal_given_back) + 1;
constexpr std::size_t hooks_per_step = 4;

void (*hooks[steps][hooks_per_step])() = {};
// The next hook to run, counted through all steps: a hook that ends the
// process from inside the end resumes the order after itself.
std::size_t next = 0;
bool under_way = false;

}  // namespace

void at_process_end(EndStep step, void (*hook)()) {
    for (auto& slot : hooks[static_cast<std::size_t>(step)]) {
        if (slot == nullptr) {
            slot = hook;
            return;
        }
    }
}

void run_process_end() {
    under_way = true;
    while (next < steps * hooks_per_step) {
        void (*hook)() = hooks[next / hooks_per_step][next % hooks_per_step];
        ++next;
        if (hook != nullptr) hook();
    }
}

bool process_end_under_way() { return under_way; }

}  // namespace terminal
