// The ways a console program ends: the only place that ends it.
#include "console/ending.h"

#include "console/run_time_errors.h"
#include "console/streams.h"
#include "terminal/code_location.h"
#include "terminal/handles.h"
#include "terminal/process.h"

namespace console {

[[gnu::noinline]] void end_program() {
    const Where where = CONSOLE_CALLER();
    detail::output.flush();
    // Output lost at the very end is still a failure, not a success.
    detail::check(where);
    detail::output.close();
    terminal::end_process(0);
}

void end_interrupted() {
    detail::output.flush_unchecked();
    detail::output.close();
    terminal::end_process(interrupted_exit_code);
}

void stop_with_error(int number, Where where) {
    detail::output.flush_unchecked();
    detail::output.close();

    static constexpr char hex[] = "0123456789ABCDEF";
    const std::uint32_t address = terminal::call_address_in_program_file(where);
    char line[] = "Runtime error 000 at 0000:0000.\r\n";
    line[14] = static_cast<char>('0' + number / 100 % 10);
    line[15] = static_cast<char>('0' + number / 10 % 10);
    line[16] = static_cast<char>('0' + number % 10);
    for (int digit = 0; digit < 4; ++digit) {
        line[21 + digit] = hex[(address >> (28 - 4 * digit)) & 0xF];
        line[26 + digit] = hex[(address >> (12 - 4 * digit)) & 0xF];
    }
    terminal::write_all(terminal::standard_output, line, sizeof line - 1);
    terminal::end_process(number);
}

namespace detail {

void check(Where where) {
    if (interrupt_seen) end_interrupted();
    if (io_result != 0) stop_with_error(io_result, where);
}

}  // namespace detail
}  // namespace console
