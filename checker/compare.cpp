/*
 * Judges a program's run against the expected one and puts the outcome into words. difference
 * looks first at how the actual run ended, then at the output with error locations removed, and
 * last at the exit status, so it reports the most telling cause when several apply.
 * difference_name and end_text only turn results into text for the report.
 */
#include "checker/compare.h"

#include <signal.h>
#include <string.h>

namespace checker {

std::string without_error_locations(std::string_view output) {
    // "Runtime error NNN at XXXX:XXXX.": the location is the 14 characters
    // before the full stop, the address digits upper-case hexadecimal.
    static constexpr std::string_view start = "Runtime error ";
    std::string cut;
    std::size_t at = 0;
    for (std::size_t found; (found = output.find(start, at)) != std::string_view::npos;) {
        std::size_t digits = found + start.size();
        while (digits < output.size() && output[digits] >= '0' && output[digits] <= '9') ++digits;
        // Starts right after the number. For "Runtime error 200 at 0000:1234." it is " at
        // 0000:1234." and whatever follows.
        const std::string_view rest = output.substr(digits);
        const auto hex = [&](std::size_t index) {
            const char each = rest[index];
            return (each >= '0' && each <= '9') || (each >= 'A' && each <= 'F');
        };
        // The size is tested before any indexing, and the loop below calls hex only while location
        // is true, so neither reads past the end.
        bool location = digits > found + start.size() && rest.size() >= 14 && rest.substr(0, 4) == " at " &&
                        rest[8] == ':' && rest[13] == '.';
        for (const std::size_t index : {4, 5, 6, 7, 9, 10, 11, 12}) location = location && hex(index);
        cut.append(output.substr(at, digits - at));
        // Skips the 13 characters of " at 0000:1234" and leaves the full stop, giving "Runtime
        // error 200.". Without a location only the matched text is passed, which still moves the
        // search forward.
        at = location ? digits + 13 : digits;
    }
    cut.append(output.substr(at));
    return cut;
}

Difference difference(const Run& expected, const Run& actual) {
    using End = Run::End;
    if (actual.end == End::not_started) return Difference::not_started;
    // Ends are compared before output because a run that was cut short usually differs in output
    // as well, and the cut is the better explanation. Two runs stopped in the same way go on to
    // the output comparison.
    if (actual.end != expected.end) {
        if (actual.end == End::timed_out || actual.end == End::waiting_for_key) return Difference::hang;
        if (actual.end == End::output_limit) return Difference::output_limit;
        if (actual.end == End::memory_limit) return Difference::memory_limit;
        if (actual.end == End::signalled) return Difference::crash;
    }
    if (without_error_locations(expected.output) != without_error_locations(actual.output))
        return Difference::output;
    // Also catches ends that differ without a name of their own above, such as a run that exits
    // where the expected one timed out.
    if (expected.end != actual.end || expected.status != actual.status) return Difference::exit_code;
    return Difference::none;
}

std::string_view difference_name(Difference difference) {
    switch (difference) {
        case Difference::output: return "output";
        case Difference::exit_code: return "exit code";
        case Difference::hang: return "hang";
        case Difference::crash: return "crash";
        case Difference::output_limit: return "output limit";
        case Difference::memory_limit: return "memory limit";
        case Difference::not_started: return "not started";
        case Difference::none: break;
    }
    return "none";
}

namespace {

// The signal's short name; the page's C library has no table of them, and
// the one signal a program there ends by is the abort.
const char* signal_name(int number) {
#ifdef __GLIBC__
    // Gives null for a number without a name, and end_text then shows the number alone.
    return sigabbrev_np(number);
#else
    return number == SIGABRT ? "ABRT" : nullptr;
#endif
}

}  // namespace

std::string end_text(const Run& run) {
    // The meaning of status depends on end: it is the exit code after a normal exit and the
    // signal's number after a signal.
    switch (run.end) {
        case Run::End::exited: return "exit code " + std::to_string(run.status);
        case Run::End::signalled: {
            const char* name = signal_name(run.status);
            return "ended by signal " + std::to_string(run.status) + (name ? std::string(" (SIG") + name + ")" : "");
        }
        case Run::End::timed_out: return "still running at the time limit: killed";
        // Shifting by 20 turns bytes into MiB; the memory limit below is in KiB and needs only 10.
        case Run::End::output_limit: return "stopped after " + std::to_string(output_limit >> 20) + " MiB of output";
        case Run::End::memory_limit: return "stopped at the memory limit (" + std::to_string(memory_limit_kib >> 10) + " MiB)";
        case Run::End::waiting_for_key: return "still waiting for a key: stopped";
        case Run::End::not_started: return "could not be started";
    }
    return "";
}

}  // namespace checker
