// console-course check: a student's program held against the course's own
// on the same inputs; the smallest input that differs is shown.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "checker/catalog.h"
#include "checker/options.h"
#include "checker/posix_runner.h"
#include "checker/report.h"
#include "checker/screen_check.h"
#include "checker/stream_check.h"

using namespace checker;

namespace {

// Reads the whole file at once. The what argument only words the error, as in "cannot read the
// catalog", which main turns into exit code 2.
std::string file_text(const std::string& path, const std::string& what) {
    std::ifstream file(path);
    if (!file) throw UsageError("cannot read " + what + " " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A stanza, when given, is used instead of the catalog, and it has to carry the name asked for: a
// mismatch ends the run before any program is started.
Exercise exercise_asked(const Options& options) {
    if (options.stanza.empty())
        return exercise_from_catalog(file_text(options.catalog, "the catalog"), options.exercise);
    Exercise exercise = exercise_from_stanza(file_text(options.stanza, "the stanza"));
    if (exercise.name != options.exercise)
        throw UsageError("the stanza is the exercise " + exercise.name + ", not " + options.exercise);
    return exercise;
}

// Programs side by side and each one's runs, on one pool of workers.
std::vector<ProgramReport> check_all(const Options& options, const Exercise& exercise, const std::string& course) {
    PosixRunner runner(options.settings.limits);
    Pool pool(options.jobs);
    ExpectedRuns expected(course, runner);
    // Sized beforehand: each job writes only the element at its own index, so the reports keep the
    // order of the options without a lock.
    std::vector<ProgramReport> reports(options.programs.size());
    // The job holds this function's locals by reference, so for_each must not return before the
    // last call is done. The pool is also handed on from inside its own jobs, for each program's
    // runs.
    pool.for_each(options.programs.size(), [&](std::size_t index) {
        const std::string& program = options.programs[index];
        reports[index] = exercise.screen ? check_screen(exercise, options.settings, runner, pool, course, program)
                                         : check_stream(exercise, options.settings, expected, runner, pool, program);
        // A program that cannot be started has its checks replaced by this one error; the other
        // programs' reports are untouched.
        if (const std::string why = unstartable(program); !why.empty()) {
            reports[index].checks.clear();
            reports[index].error = program + " could not be started: " + why;
        }
    });
    return reports;
}

}  // namespace

int main(int argc, char** argv) {
    // A program that stops reading is an answer, not the checker's end.
    signal(SIGPIPE, SIG_IGN);
    // The screen programs draw for this terminal; set once, before any thread.
    setenv("TERM", "xterm-256color", 1);
    try {
        const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
        // Help and version return before the exercise is looked up, so they need no catalog.
        if (options.help) return std::cout << usage_text, 0;
        if (options.version) return std::cout << "console-course check " << CONSOLE_COURSE_VERSION << "\n", 0;
        const Exercise exercise = exercise_asked(options);
        const std::string course =
            options.reference.empty() ? options.course_programs + "/" + exercise.name : options.reference;
        // Without the course's program there is nothing to compare with, so this ends the whole
        // check, where a student's program that fails to start only marks its own report.
        if (const std::string why = unstartable(course); !why.empty())
            throw UsageError("the exercise's program " + course + " cannot be started: " + why);
        const std::vector<ProgramReport> reports = check_all(options, exercise, course);
        bool all_passed = true;
        for (const ProgramReport& report : reports) all_passed = all_passed && report.passed();
        // JSON is chosen whatever the number of programs; otherwise one gets the detailed report
        // and several a table.
        if (options.json) std::cout << json_report(reports).dump(2) << "\n";
        else if (reports.size() == 1) std::cout << person_report(reports[0]);
        else
            std::cout << "console-course check " << exercise.name << "  (seed " << options.settings.seed << ")\n"
                      << table(reports);
        // 0 when all passed, 1 when some program did not; 2 is kept for a check that could not be
        // carried out.
        return all_passed ? 0 : 1;
    } catch (const UsageError& error) {
        std::cerr << "console-course check: " << error.what() << "\n(console-course check --help tells more)\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "console-course check: " << error.what() << "\n";
        return 2;
    }
}
