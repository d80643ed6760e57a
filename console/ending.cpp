// The ways a console program ends: the only place that ends it.
#include "console/ending.h"

#include "console/run_time_errors.h"
#include "console/streams.h"
#include "terminal/code_location.h"
#include "terminal/handles.h"
#include "terminal/process.h"

namespace console {
namespace {

// One of the ends below has begun: the process's own end finds nothing left.
bool ended = false;
// The process's end is under way (a return from main, std::exit).
bool inside_end_hook = false;

[[noreturn]] void end_with(int exit_code) {
    ended = true;
    if (inside_end_hook) terminal::end_process_from_end_hook(exit_code);
    terminal::end_process(exit_code);
}

// Ends bound by another library are left to the hook it registers
// (end_bound_console_at_process_end): by the time this one runs, the last of
// all, its objects may be destroyed.
void end_unbound_without_end_program() {
    if (!detail::output.bound()) detail::end_without_end_program();
}

[[gnu::constructor]] void hook_the_process_end() { terminal::at_process_end(end_unbound_without_end_program); }

}  // namespace

[[gnu::noinline]] void end_program() {
    const Where where = CONSOLE_CALLER();
    detail::output.flush();
    // Output lost at the very end is still a failure, not a success.
    detail::check(where);
    detail::output.close();
    end_with(0);
}

void end_interrupted() {
    detail::output.flush_unchecked();
    detail::output.close();
    end_with(interrupted_exit_code);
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
    end_with(number);
}

void stop_with_error(int number) { stop_with_error(number, CONSOLE_CALLER()); }

namespace detail {

// No statement of its own called it, so a stop names none.
void end_without_end_program() {
    if (ended) return;
    inside_end_hook = true;
    output.flush();
    check(no_statement);
    output.close();
    ended = true;
}

void stop_for_report(Where where) {
    if (interrupt_seen) end_interrupted();
    stop_with_error(io_result, where);
}

}  // namespace detail
}  // namespace console
