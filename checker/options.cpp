/*
 * Turns the command's arguments into one Options value in a single pass, setting names aside and
 * storing each option's value as it comes. Numbers go through range checks that throw UsageError,
 * so a parsed value is already within its limits. The names are sorted out only after the loop:
 * the first is the exercise, the rest are programs. Checks that concern several options together
 * also wait until then, because options may come in any order.
 */
#include "checker/options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "checker/catalog.h"

namespace checker {

// The defaults and bounds are written out here by hand, so a change to the constants below or to
// the Settings defaults must be made here too.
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
    "  --cases N          random cases (default 200, at most 100000)\n"
    "  --seed S           the random cases' seed (default: a new one, shown)\n"
    "  --time-limit SEC   the CPU time of each run (default 2, at least 0.1)\n"
    "  --json             the report as JSON (man console-course-check)\n"
    "  --jobs N           runs side by side (default: the CPUs)\n"
    "  --stanza FILE      a teacher's exercise NAME: its stanza in the catalog's form\n"
    "  --reference PROG   and the program that solves it (with --stanza)\n"
    "Exit codes: 0 every input agrees, 1 one does not (or a program cannot be\n"
    "run), 2 a usage error or the checker's own failure.\n"
    "Manual: man console-course-check\n";

namespace {

constexpr long most_cases = 100000;
constexpr long most_jobs = 256;
// The message in seconds_of repeats these two bounds as digits; change them together.
constexpr double least_seconds = 0.1, most_seconds = 3600;

// Number is deduced from both bounds, so they must have the same type, hence 0L beside the long
// most_cases; --seed names its type instead.
template <class Number>
Number number_of(const std::string& option, const std::string& text, Number lowest, Number highest) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and stops at the first character it cannot use, so the end test
    // refuses "12x", and empty text or a number too big for the type gives an error.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw UsageError(option + " needs a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", not '" + text + "'");
    return value;
}

std::chrono::milliseconds seconds_of(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // Written as a negated range so that "nan", which strtod accepts and which fails every
    // comparison, is refused too.
    if (end == text.c_str() || *end != '\0' || !(seconds >= least_seconds && seconds <= most_seconds))
        throw UsageError("--time-limit needs a number of seconds from 0.1 to 3600, not '" + text + "'");
    // Rounds to the nearest millisecond rather than cutting off: "0.1" gives 100, "1.5" gives
    // 1500.
    return std::chrono::milliseconds(std::lround(seconds * 1000));
}

// Gives 1 to 1000000; a seed of 0 can only come from --seed.
std::uint64_t new_seed() {
    return std::random_device{}() % 1000000 + 1;  // short enough to type again
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    options.settings.seed = new_seed();
    // hardware_concurrency may return 0 when the count is unknown; there must be at least one job.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> names;
    bool options_end = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& option = arguments[at];
        if (options_end || !option.starts_with("--")) {
            names.push_back(option);
            continue;
        }
        // Moves the loop on past the value, so it must be called once per option. The next
        // argument is taken whatever it looks like: in "--seed --json" the seed's text is
        // "--json", which number_of then refuses.
        auto value = [&]() -> std::string {
            if (at + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            return arguments[++at];
        };
        if (option == "--") options_end = true;
        else if (option == "--help") options.help = true;
        else if (option == "--version") options.version = true;
        else if (option == "--json") options.json = true;
        else if (option == "--cases") options.settings.cases = static_cast<int>(number_of(option, value(), 0L, most_cases));
        else if (option == "--seed") options.settings.seed = number_of<std::uint64_t>(option, value(), 0, UINT64_MAX);
        else if (option == "--jobs") options.jobs = static_cast<int>(number_of(option, value(), 1L, most_jobs));
        else if (option == "--time-limit") options.settings.limits.cpu = seconds_of(value());
        else if (option == "--course") options.course_programs = value();
        else if (option == "--catalog") options.catalog = value();
        else if (option == "--stanza") options.stanza = value();
        else if (option == "--reference") options.reference = value();
        else throw UsageError("unknown option " + option);
    }
    // Help and version need no names, but the loop has run to its end, so a bad option beside them
    // still throws.
    if (options.help || options.version) return options;
    if (names.size() < 2) throw UsageError("an exercise's name and a program, please");
    options.exercise = names.front();
    options.programs.assign(names.begin() + 1, names.end());
    if (options.stanza.empty() != options.reference.empty())
        throw UsageError("--stanza and --reference go together: a teacher's exercise and its program");
    if (options.stanza.empty() && (options.course_programs.empty() || options.catalog.empty()))
        throw UsageError("--course and --catalog are given by the console-course command");
    return options;
}

}  // namespace checker
