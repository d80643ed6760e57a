#include "checker/stream_check.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <vector>

#include "checker/cases.h"
#include "checker/compare.h"
#include "checker/hints.h"
#include "checker/shown_text.h"

namespace checker {

namespace {

using Clock = std::chrono::steady_clock;

// Shrinking tries at most this many smaller inputs, and stops after this
// many time limits' worth of runs.
constexpr int shrink_tries = 1000;
// At a time limit of 2000 ms no new try starts once 10 seconds have passed.
constexpr int shrink_time_limits = 5;

// A group's differing cases run again alone, one after another, up to this
// many: enough to tell a wrong program from a disturbed run, few enough
// for a verdict in seconds. Those past it are neither blamed nor agreeing.
constexpr std::size_t reruns_alone_per_group = 20;

struct Outcome {
    Run expected;
    Run actual;
    Difference difference = Difference::none;
    bool alone = false;     // `actual` is a run alone: the case counts as it is
    bool slow = false;      // out of time beside the others, in time alone: agreeing
    bool unsteady = false;  // differed beside the others in another way, agreed alone
    bool skipped = false;   // left out: the check had stopped after a hang
    bool unconfirmed = false;  // differed beside the others, past the re-runs alone
};

// What a smaller input has to keep to fail "in the same way".
struct FailureKind {
    Difference difference;
    HintKind hint;
    auto operator<=>(const FailureKind&) const = default;
};

FailureKind kind_of(const Outcome& outcome) {
    return {outcome.difference, hint_for(outcome.expected, outcome.actual, outcome.difference).kind};
}

bool out_of_time(const Run& run) { return run.end == Run::End::timed_out; }

// An input as typed; an empty one says what the exercise makes of it.
std::string shown_case(const Exercise& exercise, const std::string& input) {
    if (!input.empty()) return shown_input(input);
    const bool number = !exercise.form.empty() && (exercise.form[0].kind == ItemKind::integer ||
                                                   exercise.form[0].kind == ItemKind::real);
    return number ? "(nothing typed: the end of input, read as 0)" : "(nothing typed: the end of input)";
}

class StreamCheck {
public:
    StreamCheck(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected, Runner& runner,
                Pool& pool, const std::string& program)
        : exercise_(exercise), settings_(settings), expected_(expected), runner_(runner), pool_(pool),
          program_(program) {}

    // Both programs beside the others (the course's run, should its end
    // be one the machine could have caused, once more alone).
    Outcome run_beside(const std::string& input) {
        Outcome outcome;
        outcome.expected = expected_.of(input);
        outcome.actual = runner_.run_piped(program_, input, false);
        outcome.difference = difference(outcome.expected, outcome.actual);
        return outcome;
    }

    // A case that differed beside the others counts only once it differs
    // again alone; one that then agrees is slow (it had run out of time)
    // or unsteady, not wrong. One at a time, so that a hang found stops the
    // others' re-runs.
    void run_again_alone(const std::string& input, Outcome& outcome) {
        std::lock_guard lock(alone_);
        if (hung_) return void(outcome.skipped = true);
        const bool timed_out = out_of_time(outcome.actual);
        outcome.actual = runner_.run_piped(program_, input, true);
        outcome.alone = true;
        outcome.difference = difference(outcome.expected, outcome.actual);
        outcome.slow = outcome.difference == Difference::none && timed_out;
        outcome.unsteady = outcome.difference == Difference::none && !timed_out;
        hung_ = out_of_time(outcome.actual);
    }

    // A time-out is run again alone at once: a hang then stops the check
    // before the other cases cost the limit too.
    Outcome run_case(const std::string& input) {
        Outcome outcome = run_beside(input);
        if (out_of_time(outcome.actual)) run_again_alone(input, outcome);
        return outcome;
    }

    CheckResult run_group(const CaseGroup& group) {
        const std::size_t count = group.cases.size();
        std::vector<std::string> inputs(count);
        std::vector<Outcome> outcomes(count);
        pool_.for_each(count, [&](std::size_t index) {
            if (hung_) return void(outcomes[index].skipped = true);
            inputs[index] = render(exercise_.form, group.cases[index]);
            outcomes[index] = run_case(inputs[index]);
        });
        // Every other difference once the group's runs have ended: the
        // re-runs follow one another, with no wait for runs beside them.
        std::vector<std::size_t> differing;
        for (std::size_t index = 0; index < count; ++index)
            if (!outcomes[index].skipped && !outcomes[index].alone && outcomes[index].difference != Difference::none)
                differing.push_back(index);
        for (std::size_t at = reruns_alone_per_group; at < differing.size(); ++at)
            outcomes[differing[at]].unconfirmed = true;
        differing.resize(std::min(differing.size(), reruns_alone_per_group));
        pool_.for_each(differing.size(), [&](std::size_t at) {
            run_again_alone(inputs[differing[at]], outcomes[differing[at]]);
        });
        CheckResult result;
        result.name = group.name;
        std::optional<std::size_t> first;
        for (std::size_t index = 0; index < count; ++index) {
            const Outcome& outcome = outcomes[index];
            if (outcome.skipped) {
                ++result.skipped;
                continue;
            }
            if (outcome.unconfirmed) {
                ++result.unconfirmed;
                continue;
            }
            ++result.cases;
            result.slow += outcome.slow;
            result.agreed_alone += outcome.unsteady;
            if (outcome.difference == Difference::none) continue;
            ++result.failed;
            if (!first) first = index;
        }
        if (!first) return result;
        result.difference = outcomes[*first].difference;
        result.failure = smallest_failure(group.cases[*first], outcomes[*first]);
        return result;
    }

private:
    // Each kind of failure is shrunk once; a later check failing the same
    // way shows the same smallest input.
    Failure smallest_failure(const Case& failing, const Outcome& outcome) {
        const FailureKind kind = kind_of(outcome);
        if (const auto found = shrunk_.find(kind); found != shrunk_.end()) return found->second;
        // A hang or a program that cannot start gives no better hint smaller.
        const bool shrinkable = kind.difference != Difference::hang && kind.difference != Difference::not_started;
        Case smallest = shrinkable ? shrunk(failing, kind) : failing;
        Outcome last = outcome;
        const std::string input = render(exercise_.form, smallest);
        if (input != render(exercise_.form, failing)) {
            // Shown once it fails the same way again alone, as the failing
            // case did (else that case, as it did).
            last.expected = expected_.of(input);
            last.actual = runner_.run_piped(program_, input, true);
            last.difference = difference(last.expected, last.actual);
            if (last.difference == Difference::none || kind_of(last) != kind) last = outcome, smallest = failing;
        }
        return shrunk_[kind] = failure_of(exercise_, render(exercise_.form, smallest), last);
    }

    // Steepest descent: of each round's smaller inputs, tried side by side,
    // the shortest that fails in the same way; every input tried once.
    Case shrunk(Case failing, const FailureKind& kind) {
        const Clock::time_point stop = Clock::now() + settings_.limits.cpu * shrink_time_limits;
        std::set<std::string> tried{render(exercise_.form, failing)};
        for (int tries = 0; tries < shrink_tries && Clock::now() < stop;) {
            std::vector<Case> candidates;
            for (Case& candidate : smaller_cases(exercise_.form, failing))
                if (tried.insert(render(exercise_.form, candidate)).second) candidates.push_back(std::move(candidate));
            if (candidates.size() > static_cast<std::size_t>(shrink_tries - tries))
                candidates.resize(static_cast<std::size_t>(shrink_tries - tries));
            if (candidates.empty()) break;
            tries += static_cast<int>(candidates.size());
            std::vector<char> same(candidates.size(), 0);
            pool_.for_each(candidates.size(), [&](std::size_t index) {
                if (Clock::now() > stop) return;
                const Outcome outcome = run_case(render(exercise_.form, candidates[index]));
                same[index] = outcome.difference != Difference::none && kind_of(outcome) == kind;
            });
            // The shortest, and of those the first in byte order: 3277 before 3278.
            const auto smaller = [&](std::size_t left, std::size_t right) {
                const std::string one = render(exercise_.form, candidates[left]);
                const std::string other = render(exercise_.form, candidates[right]);
                return one.size() != other.size() ? one.size() < other.size() : one < other;
            };
            std::optional<std::size_t> best;
            for (std::size_t index = 0; index < candidates.size(); ++index)
                if (same[index] && (!best || smaller(index, *best))) best = index;
            if (!best) break;
            failing = candidates[*best];
        }
        return failing;
    }

    static Failure failure_of(const Exercise& exercise, const std::string& input, const Outcome& outcome) {
        Failure failure;
        failure.input = shown_case(exercise, input);
        failure.input_bytes = input;
        failure.expected_bytes = outcome.expected.output;
        failure.actual_bytes = outcome.actual.output;
        failure.expected = shown_output(outcome.expected.output);
        failure.actual = shown_output(outcome.actual.output);
        failure.expected_end = end_text(outcome.expected);
        failure.actual_end = end_text(outcome.actual);
        const Comparison comparison = compare_outputs(without_error_locations(outcome.expected.output),
                                                      without_error_locations(outcome.actual.output));
        if (outcome.difference == Difference::output) {
            failure.line = comparison.line;
            failure.column = comparison.column;
            failure.expected_view = comparison.expected;
            failure.actual_view = comparison.actual;
        }
        const Hint hint = hint_for(outcome.expected, outcome.actual, outcome.difference);
        failure.hint_kind = hint.kind;
        failure.hint = hint.text;
        return failure;
    }

    const Exercise& exercise_;
    const Settings& settings_;
    ExpectedRuns& expected_;
    Runner& runner_;
    Pool& pool_;
    const std::string& program_;
    // After the first hang that held alone, the check stops: every further
    // case would cost the limit again.
    std::atomic<bool> hung_ = false;
    std::mutex alone_;
    std::map<FailureKind, Failure> shrunk_;
};

}  // namespace

Run ExpectedRuns::of(const std::string& input) {
    {
        std::lock_guard lock(mutex_);
        if (const auto found = runs_.find(input); found != runs_.end()) return found->second;
    }
    Run run = runner_.run_piped(program_, input, false);
    // The course's program ends by its exit; any other end (out of time,
    // killed, not started, a limit) may be the busy machine's doing.
    if (run.end != Run::End::exited) run = runner_.run_piped(program_, input, true);
    if (out_of_time(run)) throw CourseTooSlow();
    std::lock_guard lock(mutex_);
    runs_.emplace(input, run);
    return run;
}

ProgramReport check_stream(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
                           Runner& runner, Pool& pool, const std::string& program) {
    ProgramReport report;
    report.exercise = exercise.name;
    report.program = program;
    report.seed = settings.seed;
    StreamCheck check(exercise, settings, expected, runner, pool, program);
    for (const CaseGroup& group : make_groups(exercise, settings.cases, settings.seed))
        report.checks.push_back(check.run_group(group));
    return report;
}

}  // namespace checker
