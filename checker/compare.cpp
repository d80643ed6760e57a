/*
 * Reduces two runs to a single Difference and words a run's end for the report. Both outputs pass
 * through without_error_locations before they are compared, so the address in a run-time error
 * line does not count.
 */
#include "checker/compare.h"

#include <regex>

#include <string.h>

namespace checker {

std::string without_error_locations(std::string_view output) {
    static const std::regex location("(Runtime error [0-9]+) at [0-9A-F]{4}:[0-9A-F]{4}\\.");
    return std::regex_replace(std::string(output), location, "$1");
}

Difference difference(const Run& expected, const Run& actual) {
    // The order ranks the causes: a hang or a crash can also cut the output short, so it is named
    // before the bytes are compared. When both runs time out, the output still decides.
    if (actual.end == Run::End::not_started) return Difference::not_started;
    if (actual.end == Run::End::timed_out && expected.end != Run::End::timed_out) return Difference::hang;
    if (actual.end == Run::End::signalled && expected.end != Run::End::signalled) return Difference::crash;
    if (without_error_locations(expected.output) != without_error_locations(actual.output))
        return Difference::output;
    if (expected.end != actual.end || expected.status != actual.status) return Difference::exit_code;
    return Difference::none;
}

std::string end_text(const Run& run) {
    switch (run.end) {
        case Run::End::exited: return "exit code " + std::to_string(run.status);
        case Run::End::signalled: {
            // Gives the name without SIG, such as SEGV, or null for a number it does not know.
            const char* name = sigabbrev_np(run.status);
            return "ended by signal " + std::to_string(run.status) + (name ? std::string(" (SIG") + name + ")" : "");
        }
        case Run::End::timed_out: return "still running at the time limit: killed";
        case Run::End::not_started: return "could not be started";
    }
    return "";
}

}  // namespace checker
