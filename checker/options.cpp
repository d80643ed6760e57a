/*
 * Turns the argument list into an Options. parse_options first sets the seed and the number of
 * jobs, then reads options until the first argument without "--", and takes the exercise and the
 * programs from what is left. Bad values, unknown options and missing names end in a UsageError,
 * which main prints with exit code 2.
 */
#include "checker/options.h"

#include <charconv>
#include <chrono>
#include <random>
#include <thread>

#include "checker/catalog.h"

namespace checker {

const char* const usage_text =
    "Usage: console-course check [OPTIONS] NAME PROGRAM...\n"
    "Runs each PROGRAM (an executable file, or a script with its #! line) and the\n"
    "course's exercise NAME on the same inputs: the catalog's example, each input\n"
    "item's edge values, line ends and the end of input, and random cases. Their\n"
    "standard output and exit code must agree (a run-time error line by its\n"
    "number); a screen exercise's screens must agree cell by cell. The smallest\n"
    "input that differs is shown, with a hint where a common slip explains it.\n"
    "\n"
    "Options:\n"
    "  --cases N          random cases (default 200)\n"
    "  --seed S           the random cases' seed (default: a new one, shown)\n"
    "  --time-limit SEC   for each run (default 2)\n"
    "  --json             the report as JSON (a list for several programs)\n"
    "  --jobs N           programs checked at once (default: the CPUs)\n"
    "Exit codes: 0 every input agrees, 1 one does not, 2 a usage error.\n"
    "Manual: man console-course-check\n";

namespace {

// from_chars skips no blanks and takes no plus sign, and the end test turns down trailing text, so
// "12x" and " 12" both fail, as does a number too large for long.
long number_of(const std::string& option, const std::string& text, long lowest) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest)
        throw UsageError(option + " needs a whole number of at least " + std::to_string(lowest) + ", not '" + text + "'");
    return value;
}

// Gives 1 to 1000000: a draw of 4294967295 leaves 967295 and becomes 967296.
std::uint64_t new_seed() {
    return std::random_device{}() % 1000000 + 1;  // short enough to type again
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    options.settings.seed = new_seed();
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1, the same as for
    // --jobs.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::size_t at = 0;
    // Moves `at` onto the value, and the loop's ++at then steps past it. The value is taken as it
    // stands, even when it begins with "--".
    auto value = [&](const std::string& option) -> std::string {
        if (at + 1 >= arguments.size()) throw UsageError(option + " needs a value");
        return arguments[++at];
    };
    // Options must come before the exercise's name; a later "--json" would count as a program.
    for (; at < arguments.size() && arguments[at].starts_with("--"); ++at) {
        const std::string& option = arguments[at];
        if (option == "--help") options.help = true;
        else if (option == "--version") options.version = true;
        else if (option == "--json") options.json = true;
        else if (option == "--cases") options.settings.cases = static_cast<int>(number_of(option, value(option), 0));
        else if (option == "--seed") options.settings.seed = static_cast<std::uint64_t>(number_of(option, value(option), 0));
        else if (option == "--jobs") options.jobs = static_cast<int>(number_of(option, value(option), 1));
        else if (option == "--course") options.course_programs = value(option);
        else if (option == "--catalog") options.catalog = value(option);
        else if (option == "--time-limit") {
            const std::string text = value(option);
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            // !(seconds > 0) also turns down the NaN that strtod reads from "nan", and the upper
            // bound stops an infinity.
            if (end == text.c_str() || *end != '\0' || !(seconds > 0) || seconds > 3600)
                throw UsageError("--time-limit needs a number of seconds, not '" + text + "'");
            options.settings.time_limit = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    // Help and version need neither a name nor a program, so they leave before those checks.
    if (options.help || options.version) return options;
    // at++ leaves `at` on the first program; with nothing left the list below stays empty and the
    // check after it throws.
    if (at < arguments.size()) options.exercise = arguments[at++];
    options.programs.assign(arguments.begin() + static_cast<long>(at), arguments.end());
    if (options.exercise.empty() || options.programs.empty()) throw UsageError("an exercise's name and a program, please");
    if (options.course_programs.empty() || options.catalog.empty())
        throw UsageError("--course and --catalog are given by the console-course command");
    return options;
}

}  // namespace checker
