// A check's verdict on programs that differ only under disturbance: a
// runner in memory plays the course's program and the student's, each
// run's result chosen by its input, its turn and whether it ran alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "checker/cases.h"
#include "checker/report.h"
#include "checker/screen_check.h"
#include "checker/stream_check.h"

namespace checker {
namespace {

Run exited(std::string output) { return {Run::End::exited, 0, std::move(output)}; }
Run wrong_answer() { return exited("wrong\n"); }
Run killed() { return {Run::End::signalled, 9, ""}; }
Run out_of_time() { return {Run::End::timed_out, 0, ""}; }

// The course's program echoes its input.
Run echo(const std::string& input) { return exited(input); }

// One program's run: its input, how many runs of that input came before,
// whether it runs alone.
using Behaviour = std::function<Run(const std::string& input, int earlier, bool alone)>;

class MemoryRunner : public Runner {
public:
    MemoryRunner(Behaviour course, Behaviour student) : course_(std::move(course)), student_(std::move(student)) {}

    Run run_piped(const std::string& program, std::string_view input, bool alone) override {
        std::lock_guard lock(mutex_);
        const std::string text(input);
        if (alone && program == "student") {
            student_alone_.insert(text);
            ++student_alone_runs_;
        }
        return (program == "course" ? course_ : student_)(text, earlier_[{program, text}]++, alone);
    }
    ScreenRun run_on_screen(const std::string&, const std::vector<std::string>&, bool) override { return {}; }

    // The inputs the student's program was run with alone.
    const std::set<std::string>& student_alone() const { return student_alone_; }
    int student_alone_runs() const { return student_alone_runs_; }

private:
    Behaviour course_, student_;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, int> earlier_;
    std::set<std::string> student_alone_;
    int student_alone_runs_ = 0;
};

Exercise one_number() {
    Exercise exercise;
    exercise.name = "echo";
    exercise.form = parse_form("integer / enter");
    exercise.examples = {"305\n\n"};
    return exercise;
}

struct Checked {
    ProgramReport report;
    std::set<std::string> student_alone;
    int student_alone_runs = 0;
};

Checked checked(const Behaviour& course, const Behaviour& student, int cases = 30) {
    Settings settings;
    settings.cases = cases;
    settings.seed = 5;
    MemoryRunner runner(course, student);
    Pool pool(4);
    ExpectedRuns expected("course", runner);
    ProgramReport report = check_stream(one_number(), settings, expected, runner, pool, "student");
    return {std::move(report), runner.student_alone(), runner.student_alone_runs()};
}

// The check's cases, each group's inputs.
std::vector<std::vector<std::string>> group_inputs(int cases = 30) {
    const Exercise exercise = one_number();
    std::vector<std::vector<std::string>> inputs;
    for (const CaseGroup& group : make_groups(exercise, cases, 5)) {
        inputs.emplace_back();
        for (const Case& each : group.cases) inputs.back().push_back(render(exercise.form, each));
    }
    return inputs;
}

TEST(RunAgainAlone, ACaseThatDiffersOnlyOnItsFirstRunIsNotCounted) {
    const Checked check = checked([](const std::string& input, int, bool) { return echo(input); },
                                  [](const std::string& input, int earlier, bool) {
                                      return earlier == 0 ? wrong_answer() : echo(input);
                                  });
    EXPECT_TRUE(check.report.passed());
    int agreed_alone = 0;
    for (const CheckResult& each : check.report.checks) {
        EXPECT_EQ(each.failed, 0) << each.name;
        // Past the re-runs alone a first run is neither blamed nor agreeing.
        agreed_alone += each.agreed_alone + each.unconfirmed;
    }
    // Each input's first run: an input may stand in several cases.
    std::set<std::string> inputs;
    for (const std::vector<std::string>& group : group_inputs()) inputs.insert(group.begin(), group.end());
    EXPECT_EQ(agreed_alone, static_cast<int>(inputs.size()));
}

// Only the differing cases are run again: a negative number's.
TEST(RunAgainAlone, ACaseThatDiffersEveryTimeIsCountedOnceItDiffersAlone) {
    const auto negative = [](const std::string& input) { return input.starts_with("-"); };
    const Checked check = checked([](const std::string& input, int, bool) { return echo(input); },
                                  [&](const std::string& input, int, bool) {
                                      return negative(input) ? wrong_answer() : echo(input);
                                  });
    EXPECT_FALSE(check.report.passed());
    const std::vector<std::vector<std::string>> groups = group_inputs();
    ASSERT_EQ(groups.size(), check.report.checks.size());
    for (std::size_t group = 0; group < groups.size(); ++group) {
        int negatives = 0;
        for (const std::string& input : groups[group]) {
            negatives += negative(input);
            EXPECT_EQ(check.student_alone.contains(input), negative(input)) << input;
        }
        EXPECT_EQ(check.report.checks[group].failed, negatives) << check.report.checks[group].name;
        EXPECT_EQ(check.report.checks[group].agreed_alone, 0);
    }
}

// A program wrong on every input: a group's first twenty differing cases
// are run again alone and blamed, the rest neither blamed nor agreeing.
TEST(RunAgainAlone, NoMoreThanTwentyCasesAGroupRunAgainAlone) {
    const Checked check = checked([](const std::string& input, int, bool) { return echo(input); },
                                  [](const std::string&, int, bool) { return wrong_answer(); }, 200);
    const std::vector<std::vector<std::string>> groups = group_inputs(200);
    ASSERT_EQ(groups.size(), check.report.checks.size());
    bool a_group_past_twenty = false;
    int all_cases = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const CheckResult& each = check.report.checks[group];
        const int size = static_cast<int>(groups[group].size());
        a_group_past_twenty |= size > 20;
        all_cases += size;
        EXPECT_EQ(each.failed, std::min(size, 20)) << each.name;
        EXPECT_EQ(each.unconfirmed, size - each.failed) << each.name;
        EXPECT_EQ(each.cases, each.failed) << each.name;
    }
    EXPECT_TRUE(a_group_past_twenty);
    // The shown input's one run alone aside.
    int blamed = 0;
    for (const CheckResult& each : check.report.checks) blamed += each.failed;
    EXPECT_LE(check.student_alone_runs, blamed + 1);
    EXPECT_EQ(check.report.total(), all_cases);
    EXPECT_NE(person_report(check.report).find("more differed beside the others (not run again alone)"),
              std::string::npos);
}

// The smallest input shown fails the way its check's case did, alone too:
// here "-1" differs beside the others but crashes alone.
TEST(RunAgainAlone, TheSmallestInputShownFailsTheSameWayAlone) {
    const Checked check = checked([](const std::string& input, int, bool) { return echo(input); },
                                  [](const std::string& input, int, bool alone) {
                                      if (!input.starts_with("-")) return echo(input);
                                      return alone && input.starts_with("-1\n") ? killed() : wrong_answer();
                                  });
    for (const CheckResult& each : check.report.checks) {
        if (!each.failure) continue;
        EXPECT_EQ(each.failure->actual_end, each.difference == Difference::crash ? "ended by signal 9 (SIGKILL)"
                                                                                 : "exit code 0")
            << each.name << ": " << each.failure->input;
    }
}

// A course's run killed or not started beside the others is run again alone.
TEST(RunAgainAlone, TheCoursesRunThatEndedOtherwiseThanByItsExitIsRunAgain) {
    const Checked check = checked(
        [](const std::string& input, int, bool alone) { return alone ? echo(input) : killed(); },
        [](const std::string& input, int, bool) { return echo(input); });
    EXPECT_TRUE(check.report.passed());
}

// Out of time beside the others, in time alone: slow, not wrong; out of time
// alone too: a hang, and the check stops.
TEST(RunAgainAlone, ATimeOutCountsOnlyAlone) {
    const Checked slow = checked([](const std::string& input, int, bool) { return echo(input); },
                                 [](const std::string& input, int, bool alone) { return alone ? echo(input) : out_of_time(); });
    EXPECT_TRUE(slow.report.passed());
    EXPECT_GT(slow.report.checks[0].slow, 0);
    const Checked hangs = checked([](const std::string& input, int, bool) { return echo(input); },
                                  [](const std::string&, int, bool) { return out_of_time(); });
    EXPECT_EQ(hangs.report.checks[0].difference, Difference::hang);
    EXPECT_EQ(hangs.report.agreeing(), 0);
    EXPECT_EQ(hangs.student_alone.size(), 1u);
}

// A screen's runs: the course's program shows a blank screen and waits; the
// student's differs beside the others, and agrees alone.
class ScreenMemoryRunner : public Runner {
public:
    explicit ScreenMemoryRunner(ScreenRun beside) : beside_(std::move(beside)) {}
    Run run_piped(const std::string&, std::string_view, bool) override { return {}; }
    ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>&, bool alone) override {
        return program == "student" && !alone ? beside_ : blank();
    }
    static ScreenRun blank() {
        Screen screen;
        screen.cells.assign(screen_rows * screen_columns, Cell{" ", "light grey", "black"});
        screen.waits = true;
        return {{screen}, screen, exited("")};
    }

private:
    ScreenRun beside_;
};

// Beside the others: a character where the exercise has none, or busy
// (reading no line in the terminal's line mode) where the exercise waits.
TEST(RunAgainAlone, AScreenThatDiffersOnlyBesideTheOthersAgreedAloneOrWasSlow) {
    ScreenRun other_character = ScreenMemoryRunner::blank();
    other_character.screens[0].cells[0].text = "x";
    ScreenRun busy = ScreenMemoryRunner::blank();
    busy.screens[0].waits = false;
    busy.screens[0].state.canonical = false;
    busy.screens[0].cells[0].text = "x";
    Exercise exercise;
    exercise.name = "screen";
    exercise.screen = true;
    exercise.form = parse_form("enter");
    for (const auto& [beside, slow] : {std::pair{other_character, false}, std::pair{busy, true}}) {
        ScreenMemoryRunner runner(beside);
        Pool pool(4);
        const ProgramReport report = check_screen(exercise, Settings{}, runner, pool, "course", "student");
        EXPECT_TRUE(report.passed());
        for (const CheckResult& each : report.checks) {
            EXPECT_EQ(each.slow, slow ? 1 : 0) << each.name;
            EXPECT_EQ(each.agreed_alone, slow ? 0 : 1) << each.name;
        }
    }
}

}  // namespace
}  // namespace checker
