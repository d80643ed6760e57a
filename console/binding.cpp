/*
 * Routes the shared output and input streams to the given ends.
 */
#include "console/binding.h"

#include "console/ending.h"
#include "console/streams.h"
#include "terminal/end_order.h"

namespace console {

void bind_console(const ConsoleEnds& ends) {
    detail::output.bind(ends.write, ends.end);
    detail::input.bind(ends.read_line);
}

void end_bound_console_at_process_end() {
    // A static's initializer runs once, so repeated calls register the step only once.
    static const bool registered =
        (terminal::at_process_end(terminal::EndStep::screen_shown, detail::show_bound_output_at_end), true);
    (void)registered;
}

}  // namespace console
