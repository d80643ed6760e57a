// The terminal's hand-over under signals that come at any moment: a flood
// of continues (and stops) from before a screen program takes the terminal
// until after it waits leaves the terminal as it was found; and where no
// shell controls the program's group, a stop that nobody could continue is
// not taken, as the system does for every program there.
//
// The flood is a stress as much as a test: run it many times with
// --gtest_repeat=N --gtest_filter='HandOver*'.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

std::string fresh_terminal_settings() {
    PtySession idle("/bin/sleep", 25, 80, {"10"});
    return idle.terminal_settings();
}

// The keys that end each screen program from its first key wait.
std::string ending_keys(const std::string& program) { return program == "charcode" ? "\r\r" : "\r"; }

// The process's state as the system shows it (R, S, T...), for a failure's message.
std::string process_state(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0) return line;
    return "gone";
}

// How many times `pid` has been given a processor; -1 once it is gone.
long long times_scheduled(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long on_cpu_ns = 0;
    long long waited_ns = 0;
    long long count = -1;
    schedstat >> on_cpu_ns >> waited_ns >> count;
    return schedstat ? count : -1;
}

// Sends `signals` in turn to `target`, as fast as a process can, until it
// is destroyed; a continue is sent last, so that no stop outlives it.
// Where stops are sent, each continue waits until the target has had a
// processor again: on a busy machine a stop sent before the continued
// target ever runs would hold it stopped for good, a test of the
// scheduler rather than of the program.
class SignalFlood {
public:
    SignalFlood(pid_t target, const std::vector<int>& signals) : target_(target) {
        if (target <= 0) throw std::runtime_error("no process to flood");
        const bool stops = std::any_of(signals.begin(), signals.end(), [](int n) { return n != SIGCONT; });
        sender_ = fork();
        if (sender_ < 0) throw std::runtime_error("fork failed");
        if (sender_ == 0) {
            for (;;)
                for (const int signal_number : signals) {
                    const long long before = stops ? times_scheduled(target) : 0;
                    kill(target, signal_number);
                    if (!stops || signal_number != SIGCONT) continue;
                    while (times_scheduled(target) == before) sched_yield();
                }
        }
    }
    ~SignalFlood() {
        kill(sender_, SIGKILL);
        waitpid(sender_, nullptr, 0);
        kill(target_, SIGCONT);
    }
    SignalFlood(const SignalFlood&) = delete;
    SignalFlood& operator=(const SignalFlood&) = delete;

private:
    pid_t target_;
    pid_t sender_ = -1;
};

void sleep_ms(int ms) {
    const timespec time{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&time, nullptr);
}

// Started as a shell's job, so that a stop signal stops it.
TEST(HandOverUnderAFlood, TheTerminalIsGivenBackAsFound) {
    const std::string fresh = fresh_terminal_settings();
    const std::vector<std::vector<int>> floods = {{SIGCONT}, {SIGCONT, SIGTTIN, SIGCONT, SIGTTOU}};
    constexpr int runs = 4;
    for (const std::string& program : testing_support::screen_programs()) {
        for (const std::vector<int>& signals : floods) {
            for (int run = 0; run < runs; ++run) {
                SCOPED_TRACE(program + (signals.size() > 1 ? " with stops" : "") + ", run " +
                             std::to_string(run));
                PtySession session(program, 25, 80, {}, true);
                {
                    SignalFlood flood(session.pid(), signals);
                    ASSERT_TRUE(session.wait_for("\x1b[6n"))
                        << process_state(session.pid()) << session.seen();
                    sleep_ms(300);
                }
                ASSERT_TRUE(session.wait_until_reading()) << "left stopped";
                session.type(ending_keys(program));
                EXPECT_EQ(session.wait_exit(), 0) << session.seen();
                EXPECT_EQ(session.terminal_settings(), fresh);
            }
        }
    }
}

struct UnstoppableCase {
    const char* name;
    const char* start;  // a shell command line that becomes the program ("" for none)
    bool as_job;        // below a parent that could continue it
    int signal_number;
};

void PrintTo(const UnstoppableCase& c, std::ostream* out) { *out << c.name; }

class HandOverWhereNoStopIsTaken : public testing::TestWithParam<UnstoppableCase> {};

// The program is its session's first process on the pseudo-terminal, as
// under tmux, setsid or a supervisor; or its parent left the stop ignored.
// The stop is not taken, the terminal is not given back meanwhile (the
// farewell comes once, at the end), and the keys that follow end the program.
TEST_P(HandOverWhereNoStopIsTaken, TheProgramKeepsTheTerminal) {
    constexpr std::string_view farewell = "\x1b[0m\x1b[?25h";
    const UnstoppableCase& c = GetParam();
    const std::string path = testing_support::program_path("charcode");
    PtySession session = *c.start == '\0' ? PtySession(path, 25, 80, {}, c.as_job)
                                          : PtySession("/bin/sh", 25, 80, {"-c", c.start, path}, c.as_job);
    ASSERT_TRUE(session.wait_for("символ и код символа A")) << session.seen();
    ASSERT_TRUE(session.wait_until_reading());
    const std::size_t before = session.seen().size();
    kill(session.pid(), c.signal_number);
    session.type("\r\r");
    EXPECT_EQ(session.wait_exit(), 0) << "stopped";
    const std::size_t given_back = session.seen().find(farewell, before);
    EXPECT_EQ(given_back, session.seen().rfind(farewell)) << "given back before the end";
}

INSTANTIATE_TEST_SUITE_P(
    Stops, HandOverWhereNoStopIsTaken,
    testing::Values(UnstoppableCase{"TstpWhereNoShellControls", "", false, SIGTSTP},
                    UnstoppableCase{"TtinWhereNoShellControls", "", false, SIGTTIN},
                    UnstoppableCase{"TtouWhereNoShellControls", "", false, SIGTTOU},
                    UnstoppableCase{"TstpIgnoredWhereNoShellControls", "trap '' TSTP; exec \"$0\"", false,
                                    SIGTSTP},
                    UnstoppableCase{"TstpIgnoredByTheJobsParent", "trap '' TSTP; exec \"$0\"", true, SIGTSTP}),
    [](const testing::TestParamInfo<UnstoppableCase>& info) { return std::string(info.param.name); });

}  // namespace
