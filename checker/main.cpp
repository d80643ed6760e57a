// console-course check: a student's program held against the course's own
// on the same inputs; the smallest input that differs is shown.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "checker/catalog.h"
#include "checker/options.h"
#include "checker/report.h"
#include "checker/screen_check.h"
#include "checker/stream_check.h"

using namespace checker;

namespace {

// A bad path among several programs becomes a report of its own, so the others are still checked;
// main turns down a single one earlier, with exit code 2.
ProgramReport check_one(const Options& options, const Exercise& exercise, ExpectedRuns& expected,
                        const std::string& program, Settings settings) {
    if (access(program.c_str(), X_OK) != 0) {
        ProgramReport report;
    report.exercise = exercise.name;
    report.program = program;
    report.seed = settings.seed;
        report.error = "not an executable file";
        return report;
    }
    const std::string course = options.course_programs + "/" + exercise.name;
    return exercise.screen ? check_screen(exercise, settings, course, program)
                           : check_stream(exercise, settings, expected, program);
}

// Several programs side by side, as many as the CPUs; one alone gets the
// CPUs for its own runs.
std::vector<ProgramReport> check_all(const Options& options, const Exercise& exercise) {
    // One object for the course's program, shared by reference: with several programs of a stream
    // exercise, check_stream can get it on several threads at once.
    ExpectedRuns expected(options.course_programs + "/" + exercise.name, options.settings.time_limit);
    std::vector<ProgramReport> reports(options.programs.size());
    Settings settings = options.settings;
    // With 8 jobs a lone stream program gets 8 threads, three programs get 1 each, and a screen
    // exercise gets 1.
    settings.threads = options.programs.size() == 1 && !exercise.screen ? options.jobs : 1;
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        // next++ hands each index to one thread, so each report slot has a single writer and needs
        // no lock; reports already has its full size and does not move.
        for (std::size_t index; (index = next++) < options.programs.size();)
            reports[index] = check_one(options, exercise, expected, options.programs[index], settings);
    };
    std::vector<std::thread> threads;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(options.jobs), options.programs.size());
    // Counts from 1 because this thread works too: 4 jobs and 3 programs make 2 new threads.
    for (std::size_t started = 1; started < count; ++started) threads.emplace_back(work);
    work();
    // The threads hold references to locals of this function, so they must end before it returns.
    for (std::thread& thread : threads) thread.join();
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
        // Answered before the catalog is read, so help and version work without one.
        if (options.help) return std::cout << usage_text, 0;
        if (options.version) return std::cout << "console-course check " << CONSOLE_COURSE_VERSION << "\n", 0;
        const Exercise exercise = load_exercise(options.catalog, options.exercise);
        if (options.programs.size() == 1 && access(options.programs[0].c_str(), X_OK) != 0)
            throw UsageError(options.programs[0] + " is not an executable file");
        const std::vector<ProgramReport> reports = check_all(options, exercise);
        bool all_passed = true;
        for (const ProgramReport& report : reports) all_passed = all_passed && report.passed();
        if (options.json) {
            nlohmann::json json = nlohmann::json::array();
            for (const ProgramReport& report : reports) json.push_back(json_report(report));
            // One program prints as a bare object, several as a list.
            std::cout << (reports.size() == 1 ? json[0] : json).dump(2) << "\n";
        } else if (reports.size() == 1) {
            std::cout << person_report(reports[0]);
        } else {
            std::cout << "console-course check " << exercise.name << "  (seed " << options.settings.seed << ")\n"
                      << table(reports);
        }
        // 0 when every report passed, 1 when one did not; exceptions leave through the handlers
        // below with 2.
        return all_passed ? 0 : 1;
    } catch (const UsageError& error) {
        // UsageError is a std::runtime_error, so its handler has to stand before the general one,
        // or the pointer to --help would be lost.
        std::cerr << "console-course check: " << error.what() << "\n(console-course check --help tells more)\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "console-course check: " << error.what() << "\n";
        return 2;
    }
}
