/*
 * Checks one student program against the course's by running both on generated inputs.
 * check_stream goes through the case groups one by one; run_group spreads a group's cases over
 * threads, then looks at the results in case order and shrinks the first failure. Those threads
 * share ExpectedRuns, which guards its cache with a mutex. The reported failure comes from a fresh
 * run of the shrunk input, not from the run that first failed.
 */
#include "checker/stream_check.h"

#include <atomic>
#include <thread>
#include <vector>

#include "checker/cases.h"
#include "checker/compare.h"
#include "checker/hints.h"
#include "checker/shown_text.h"

namespace checker {

namespace {

using Clock = std::chrono::steady_clock;

// A program that hangs costs the time limit on every case: a check stops
// after this many.
constexpr int hangs_per_check = 3;
// Shrinking tries at most this many smaller inputs, and stops after this
// many time limits' worth of runs.
constexpr int shrink_tries = 400;
// At a time limit of 2000 ms no new try starts once 10 seconds have passed.
constexpr int shrink_time_limits = 5;

struct Outcome {
    Run expected;
    Run actual;
    Difference difference = Difference::none;
};

Outcome run_case(ExpectedRuns& expected, const Settings& settings, const std::string& program,
                 const std::string& input) {
    Outcome outcome;
    outcome.expected = expected.of(input);
    outcome.actual = run_piped(program, input, settings.time_limit);
    outcome.difference = difference(outcome.expected, outcome.actual);
    return outcome;
}

std::string_view difference_name(Difference difference) {
    switch (difference) {
        case Difference::output: return "output";
        case Difference::exit_code: return "exit code";
        case Difference::hang: return "hang";
        case Difference::crash: return "crash";
        case Difference::not_started: return "not started";
        case Difference::none: break;
    }
    return "";
}

// A failure's kind and its hint's first words ("a 16-bit wrap"): what a
// smaller input has to keep.
std::string failure_kind(const Outcome& outcome) {
    // Without a colon find gives npos, and substr keeps the whole hint.
    const std::string hint = hint_for(outcome.expected, outcome.actual, outcome.difference);
    return std::string(difference_name(outcome.difference)) + "|" + hint.substr(0, hint.find(':'));
}

// Smaller inputs taken while they fail in the same way.
Case shrunk(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
            const std::string& program, Case failing, const std::string& kind) {
    const Clock::time_point stop = Clock::now() + settings.time_limit * shrink_time_limits;
    int tries = 0;
    // Each accepted candidate restarts the search, since the list being walked was made from the
    // larger case. It ends when a whole list brings no smaller failure of the same kind.
    for (bool smaller_found = true; smaller_found;) {
        smaller_found = false;
        for (const Case& candidate : smaller_cases(exercise.form, failing)) {
            // `tries` runs on across restarts, and giving up returns the last failure accepted.
            // The clock is read before a run, so one already started may pass `stop`.
            if (++tries > shrink_tries || Clock::now() > stop) return failing;
            const Outcome outcome = run_case(expected, settings, program, render(exercise.form, candidate));
            // Another kind of failure is turned down too, or the shrunk input could show a
            // different mistake than the one found.
            if (outcome.difference == Difference::none || failure_kind(outcome) != kind) continue;
            failing = candidate;
            smaller_found = true;
            break;
        }
    }
    return failing;
}

Failure failure_of(const std::string& input, const Outcome& outcome) {
    Failure failure;
    failure.input = shown_input(input);
    failure.expected = shown_output(outcome.expected.output);
    failure.actual = shown_output(outcome.actual.output);
    failure.expected_end = end_text(outcome.expected);
    failure.actual_end = end_text(outcome.actual);
    // Line and column count in the texts that without_error_locations returns, while
    // failure.expected and failure.actual above show the full outputs.
    const Comparison comparison = compare_outputs(without_error_locations(outcome.expected.output),
                                                  without_error_locations(outcome.actual.output));
    if (outcome.difference == Difference::output) {
        failure.where = "line " + std::to_string(comparison.line) + ", column " + std::to_string(comparison.column);
        failure.expected_view = comparison.expected;
        failure.actual_view = comparison.actual;
    }
    failure.hint = hint_for(outcome.expected, outcome.actual, outcome.difference);
    return failure;
}

CheckResult run_group(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
                      const std::string& program, const CaseGroup& group) {
    // Sized before the threads start: each thread writes only at the indexes it drew from `next`,
    // so the elements need no lock.
    std::vector<Outcome> outcomes(group.cases.size());
    std::vector<char> ran(group.cases.size(), 0);  // not vector<bool>: written side by side
    std::atomic<std::size_t> next = 0;
    std::atomic<int> hangs = 0;
    auto work = [&] {
        for (std::size_t index; (index = next++) < group.cases.size();) {
            // Once the hang count is reached the remaining indexes are drawn but not run, and
            // `ran` stays 0, so they count as skipped. Runs under way still finish, so several
            // threads can bring more than 3 hangs.
            if (hangs >= hangs_per_check) continue;
            outcomes[index] = run_case(expected, settings, program, render(exercise.form, group.cases[index]));
            ran[index] = true;
            if (outcomes[index].difference == Difference::hang) ++hangs;
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: a setting of 4 starts 3 here.
    for (int count = 1; count < settings.threads; ++count) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();

    CheckResult result;
    result.name = group.name;
    std::optional<std::size_t> first;
    for (std::size_t index = 0; index < group.cases.size(); ++index) {
        if (!ran[index]) {
            ++result.skipped;
            continue;
        }
        ++result.cases;
        if (outcomes[index].difference == Difference::none) continue;
        ++result.failed;
        // The lowest index, not the first to finish, so among the cases that ran thread timing
        // does not choose.
        if (!first) first = index;
    }
    if (!first) return result;
    const Difference kind = outcomes[*first].difference;
    result.difference = difference_name(kind);
    const Case smallest =
        shrunk(exercise, settings, expected, program, group.cases[*first], failure_kind(outcomes[*first]));
    const std::string input = render(exercise.form, smallest);
    result.failure = failure_of(input, run_case(expected, settings, program, input));
    return result;
}

}  // namespace

Run ExpectedRuns::of(const std::string& input) {
    {
        std::lock_guard lock(mutex_);
        if (const auto found = runs_.find(input); found != runs_.end()) return found->second;
    }
    // Run outside the lock, so a slow program does not hold up threads that ask for other inputs.
    // emplace leaves an entry already stored as it is.
    Run run = run_piped(program_, input, time_limit_);
    std::lock_guard lock(mutex_);
    runs_.emplace(input, run);
    return run;
}

ProgramReport check_stream(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
                           const std::string& program) {
    ProgramReport report;
    report.exercise = exercise.name;
    report.program = program;
    report.seed = settings.seed;
    for (const CaseGroup& group : make_groups(exercise, settings.cases, settings.seed))
        report.checks.push_back(run_group(exercise, settings, expected, program, group));
    return report;
}

}  // namespace checker
