// The ways a console program ends: the only place that ends it.
#include "console/ending.h"

#include "console/run_time_errors.h"
#include "console/streams.h"
#include "terminal/code_location.h"
#include "terminal/end_order.h"
#include "terminal/handles.h"
#include "terminal/process.h"

namespace console {
namespace {

// A stop has ended the console: its line (or the interrupt's end) was the
// last, and the end's steps find nothing left of it.
bool stopped = false;

// A stop ends at once: the line it wrote is the last, and the program's
// objects are not destroyed (a stop may come from a destructor too).
[[noreturn]] void stop_console(int exit_code) {
    stopped = true;
    terminal::end_process_at_once(exit_code);
}

// The console's step of every end but a stop (a return from main, std::exit,
// end_program), after the program's objects are destroyed: all it wrote,
// their destructors too, delivered; a failure of that last write is its
// stop, which names no statement of its own.
void deliver_output_at_end() {
    // Bound ends are the screen's step (binding.h), where they ask for it.
    if (stopped || detail::output.bound()) return;
    detail::output.flush();
    detail::check(no_statement);
    detail::output.close();
}

[[gnu::constructor]] void hook_the_process_end() {
    terminal::at_process_end(terminal::EndStep::output_delivered, deliver_output_at_end);
}

}  // namespace

[[gnu::noinline]] void end_program() {
    const Where where = CONSOLE_CALLER();
    detail::output.flush();
    // Output lost at the very end is still a failure, not a success.
    detail::check(where);
    detail::output.hand_over();
    if (terminal::process_end_under_way()) terminal::end_process_at_once(0);
    terminal::end_process(0);
}

void end_interrupted() {
    detail::output.flush_unchecked();
    detail::output.close();
    stop_console(interrupted_exit_code);
}

void stop_with_error(int number, Where where) {
    detail::output.flush_unchecked();
    detail::output.close();

    static constexpr char hex[] = "0123456789ABCDEF";
    const std::uint32_t address = where == no_statement ? 0 : terminal::call_address_in_program_file(where);
    char line[] = "Runtime error 000 at 0000:0000.\r\n";
    line[14] = static_cast<char>('0' + number / 100 % 10);
    line[15] = static_cast<char>('0' + number / 10 % 10);
    line[16] = static_cast<char>('0' + number % 10);
    for (int digit = 0; digit < 4; ++digit) {
        line[21 + digit] = hex[(address >> (28 - 4 * digit)) & 0xF];
        line[26 + digit] = hex[(address >> (12 - 4 * digit)) & 0xF];
    }
    terminal::write_all(terminal::standard_output, line, sizeof line - 1);
    terminal::note_run_time_error(number, address);
    stop_console(number);
}

void stop_with_error(int number) { stop_with_error(number, CONSOLE_CALLER()); }

namespace detail {

void show_bound_output_at_end() {
    if (stopped) return;
    output.flush();
    check(no_statement);
    output.hand_over();
}

void stop_for_report(Where where) {
    if (interrupt_seen) end_interrupted();
    stop_with_error(io_result, where);
}

}  // namespace detail
}  // namespace console
