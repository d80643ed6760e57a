// Job control as a shell's user meets it: a program stopped, sent to the
// background and brought back (bg, fg, a start with &) in an interactive
// bash; and the keys typed before a program has taken the terminal.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

constexpr char prompt[] = "ready$ ";

// The program charcode shows at the top of its screen, as the terminal gets it.
constexpr char charcode_text[] = "символ и код символа A";

// An interactive bash on a pseudo-terminal, with job control, and the job it runs.
class Shell {
public:
    Shell() : session_(start()) { EXPECT_TRUE(session_.wait_for(prompt)) << session_.seen(); }

    // Types a command line and waits for the next prompt.
    void command(std::string_view line) {
        const std::size_t from = session_.seen().size();
        session_.type(std::string(line) + "\r");
        EXPECT_TRUE(session_.wait_for(prompt, 10000, from + line.size())) << session_.seen();
    }

    // The job bash runs now: its one child.
    pid_t job() const { return testing_support::child_of(session_.pid()); }

    // Until the job waits for a key, with no time limit; what it draws meanwhile is read.
    bool job_waits_for_a_key() {
        const pid_t pid = job();
        const long long deadline = testing_support::now_ms() + 10000;
        while (!testing_support::wait_until_in_system_call(pid, SYS_ppoll, "0x0", 0)) {
            if (testing_support::now_ms() >= deadline) return false;
            session_.wait_for("\x01", 1, session_.seen().size());
        }
        return true;
    }

    PtySession& session() { return session_; }

private:
    static PtySession start() {
        setenv("PS1", prompt, 1);
        return PtySession("/bin/bash", 25, 80, {"--norc", "--noprofile", "-i"});
    }

    PtySession session_;
};

bool in_line_mode(const PtySession& session) {
    const std::string settings = session.terminal_settings();
    const std::size_t at = settings.find("lflag=");
    return at != std::string::npos && (std::stoul(settings.substr(at + 6), nullptr, 16) & ICANON) != 0;
}

// Once the shell reads a line in line mode (its own `read`, not its
// editor), types `keys`; where their echo shows.
std::size_t typed_in_line_mode(Shell& shell, std::string_view keys) {
    PtySession& session = shell.session();
    const long long deadline = testing_support::now_ms() + 10000;
    while (!in_line_mode(session) ||
           !testing_support::wait_until_in_system_call(session.pid(), SYS_read, {}, 0)) {
        if (testing_support::now_ms() >= deadline) break;
        session.wait_for("\x01", 1, session.seen().size());
    }
    const std::size_t from = session.seen().size();
    session.type(keys);
    return from;
}

// Until the process `pid` has ended (a zombie, or reaped); false when it
// stops or the time is up.
bool ends_without_stopping(pid_t pid) {
    const long long deadline = testing_support::now_ms() + 10000;
    while (testing_support::now_ms() < deadline) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string number, name;
        char state = 'Z';
        if (!(file >> number >> name >> state) || state == 'Z' || state == 'X') return true;
        if (state == 'T') return false;  // 't' is a tracer's (a sanitizer's leak check at the end)
        usleep(1000);
    }
    return false;
}

// Stopped from outside and sent to the background, a program leaves the
// terminal as the shell has it and draws nothing; brought to the
// foreground, it takes the terminal and draws its whole screen again.
TEST(JobControl, BgLeavesTheTerminalToTheShellAndFgGivesItBack) {
    struct Case {
        const char* start;         // the command line
        const char* ready;         // what shows once it waits for its key
        const char* keys_ready;    // typed to reach that wait
        const char* drawn_again;   // what a repaint shows ("": it draws nothing)
        const char* ending_keys;
        int exit_code;
    };
    const Case cases[] = {
        {"charcode", charcode_text, "", charcode_text, "\r\r", 0},
        {"weekday", "Среда", "3\r", "", "x", 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Shell shell;
        PtySession& session = shell.session();
        const std::string shell_settings = session.terminal_settings();
        session.type(testing_support::program_path(c.start) + "\r");
        if (*c.keys_ready != '\0') {
            ASSERT_TRUE(session.wait_for(" ->")) << session.seen();
            session.type(c.keys_ready);
        }
        ASSERT_TRUE(session.wait_for(c.ready)) << session.seen();
        const pid_t job = shell.job();
        ASSERT_TRUE(shell.job_waits_for_a_key());
        const std::string raw = session.terminal_settings();
        ASSERT_NE(raw, shell_settings);

        kill(job, SIGTSTP);
        ASSERT_TRUE(session.wait_for(prompt, 10000, session.seen().find(c.ready))) << session.seen();
        const std::size_t before_bg = session.seen().size();
        shell.command("bg");
        // Running in the background, back at its wait, which does not read the terminal.
        ASSERT_TRUE(testing_support::wait_until_in_system_call(job, SYS_ppoll));
        EXPECT_EQ(session.terminal_settings(), shell_settings);
        // What it wrote before its wait is read on the way to the next prompt.
        shell.command("echo mark");
        if (*c.drawn_again != '\0') {
            EXPECT_EQ(session.seen().find(c.drawn_again, before_bg), std::string::npos) << session.seen();
        }

        const std::size_t before_fg = session.seen().size();
        session.type("fg\r");
        if (*c.drawn_again != '\0') {
            EXPECT_TRUE(session.wait_for(c.drawn_again, 10000, before_fg)) << session.seen();
        }
        ASSERT_TRUE(shell.job_waits_for_a_key());
        EXPECT_EQ(session.terminal_settings(), raw);
        session.type(c.ending_keys);
        ASSERT_TRUE(session.wait_for(prompt, 10000, before_fg + 3)) << session.seen();
        EXPECT_EQ(session.terminal_settings(), shell_settings);
        shell.command("echo \"code $?\"");
        EXPECT_NE(session.seen().find("code " + std::to_string(c.exit_code) + "\r\n", before_fg),
                  std::string::npos)
            << session.seen();
    }
}

// Stopped and sent on with bg, a screen program waits for the foreground
// without the terminal; a signal that ends it there ends it at once, and
// touches neither the terminal's settings, nor the keys that wait for the
// shell's next command, nor the screen. SIGINT, its Ctrl-Break, ends it
// with 255.
TEST(JobControl, EndedInTheBackgroundItLeavesTheTerminalAlone) {
    struct Case {
        int signal_number;
        int wait_status;
    };
    for (const Case c : {Case{SIGINT, 255}, Case{SIGTERM, 128 + SIGTERM}}) {
        SCOPED_TRACE(strsignal(c.signal_number));
        Shell shell;
        PtySession& session = shell.session();
        session.type(testing_support::program_path("charcode") + "\r");
        ASSERT_TRUE(session.wait_for(charcode_text)) << session.seen();
        const pid_t job = shell.job();
        ASSERT_TRUE(shell.job_waits_for_a_key());
        kill(job, SIGTSTP);
        ASSERT_TRUE(session.wait_for(prompt, 10000, session.seen().find(charcode_text))) << session.seen();
        shell.command("bg");
        ASSERT_TRUE(testing_support::wait_until_in_system_call(job, SYS_ppoll));
        // The shell reads a line in the foreground; half of it is typed, and
        // waits in the terminal's input.
        session.type("read line; wait $!; echo \"got $line, code $?\"\r");
        ASSERT_TRUE(session.wait_for("typed ", 10000, typed_in_line_mode(shell, "typed "))) << session.seen();
        const std::string settings = session.terminal_settings();
        const std::size_t before = session.seen().size();
        kill(job, c.signal_number);
        EXPECT_TRUE(ends_without_stopping(job));
        EXPECT_EQ(session.terminal_settings(), settings);
        session.type("ahead\r");
        const std::string got = "got typed ahead, code " + std::to_string(c.wait_status) + "\r\n";
        EXPECT_TRUE(session.wait_for(got, 10000, before)) << session.seen();
        EXPECT_EQ(session.seen().find("^C", before), std::string::npos) << session.seen();
        EXPECT_EQ(session.seen().find("\x1b[0m", before), std::string::npos) << session.seen();
    }
}

// Continued in the background, a program whose terminal then hangs up with
// no shell left to pass the hang-up on (the shell killed, the window gone)
// ends, instead of waiting for a foreground that can never come.
TEST(JobControl, ContinuedInTheBackgroundItEndsWhenTheTerminalHangsUp) {
    pid_t job = -1;
    {
        Shell shell;
        PtySession& session = shell.session();
        session.type(testing_support::program_path("charcode") + "\r");
        ASSERT_TRUE(session.wait_for(charcode_text)) << session.seen();
        job = shell.job();
        ASSERT_TRUE(shell.job_waits_for_a_key());
        kill(job, SIGTSTP);
        ASSERT_TRUE(session.wait_for(prompt, 10000, session.seen().find(charcode_text))) << session.seen();
        shell.command("bg");
        ASSERT_TRUE(testing_support::wait_until_in_system_call(job, SYS_ppoll));
    }  // the shell killed and the terminal closed
    const bool ended = ends_without_stopping(job);
    if (!ended) kill(job, SIGKILL);
    EXPECT_TRUE(ended);
}

// Started with &, a screen program stops before it takes the terminal; fg
// lets it take it and draw.
TEST(JobControl, StartedInTheBackgroundItDrawsOnceBroughtToTheForeground) {
    Shell shell;
    PtySession& session = shell.session();
    const std::string shell_settings = session.terminal_settings();
    shell.command(testing_support::program_path("charcode") + " &");
    const pid_t job = shell.job();
    ASSERT_TRUE(testing_support::wait_until_stopped(job));
    EXPECT_EQ(session.terminal_settings(), shell_settings);
    const std::size_t before_fg = session.seen().size();
    session.type("fg\r");
    EXPECT_TRUE(session.wait_for(charcode_text, 10000, before_fg)) << session.seen();
    ASSERT_TRUE(shell.job_waits_for_a_key());
    session.type("\r\r");
    ASSERT_TRUE(session.wait_for(prompt, 10000, before_fg + 3)) << session.seen();
    shell.command("echo \"code $?\"");
    EXPECT_NE(session.seen().find("code 0\r\n", before_fg), std::string::npos) << session.seen();
    EXPECT_EQ(session.terminal_settings(), shell_settings);
}

// A continue that comes right after a stop, while the terminal is being
// given back, calls the stop off: the program goes on, as it would with the
// stop signal's default action, and never stays stopped. Where no shell
// controls its group the stop is not taken at all. (A stress: run it
// with --gtest_repeat=N --gtest_filter='*NeverLost*'.)
TEST(JobControl, AContinueRightAfterAStopIsNeverLost) {
    for (const char* program : {"charcode", "weekday"}) {
        for (const bool as_job : {true, false}) {
            SCOPED_TRACE(std::string(program) + (as_job ? " as a job" : " where no shell controls it"));
            const bool weekday = std::string_view(program) == "weekday";
            PtySession session(program, 25, 80, {}, as_job);
            if (weekday) {
                ASSERT_TRUE(session.wait_for(" ->")) << session.seen();
                session.type("3\r");
                ASSERT_TRUE(session.wait_for("Среда")) << session.seen();
            } else {
                ASSERT_TRUE(session.wait_for(charcode_text)) << session.seen();
            }
            ASSERT_TRUE(session.wait_until_reading());
            const std::string raw = session.terminal_settings();
            // Every gap from none to 200 µs.
            for (int gap_us = 0; gap_us <= 200; ++gap_us) {
                SCOPED_TRACE(std::to_string(gap_us) + " µs");
                kill(session.pid(), SIGTSTP);
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(gap_us);
                while (std::chrono::steady_clock::now() < until) {
                }
                kill(session.pid(), SIGCONT);
                ASSERT_TRUE(session.wait_until_reading()) << "stopped for good";
                EXPECT_EQ(session.terminal_settings(), raw);
            }
            session.type("\r\r");
            EXPECT_EQ(session.wait_exit(), weekday ? 13 : 0);
        }
    }
}

// The terminal's answer to the start's cursor question is the program's:
// taken at the start, it is not awaited again at the end, so the keys typed
// for the shell right after the last one stay the shell's; come late, after
// the last key and in two parts, the end takes all of it.
TEST(JobControl, TheCursorAnswerIsTakenOnceAndWhole) {
    struct Case {
        const char* name;
        const char* answer_at_start;  // "": none
        long apart_ns;                // before each part
        std::vector<std::string> after_the_last_key;
    };
    const Case cases[] = {
        {"answered at once", "\x1b[1;1R", 50000000, {"echo hi\r"}},
        {"answered late, in two parts", "", 20000000, {"\x1b[1;", "1R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        PtySession& session = shell.session();
        session.answer_cursor_question_with(c.answer_at_start);
        session.type(testing_support::program_path("charcode") + "\r");
        ASSERT_TRUE(session.wait_for(charcode_text)) << session.seen();
        ASSERT_TRUE(shell.job_waits_for_a_key());
        const std::size_t before = session.seen().size();
        session.type("\r\r");
        for (const std::string& part : c.after_the_last_key) {
            const timespec apart{0, c.apart_ns};
            nanosleep(&apart, nullptr);
            session.type(part);
        }
        ASSERT_TRUE(session.wait_for(prompt, 10000, before)) << session.seen();
        if (*c.answer_at_start != '\0') {
            EXPECT_TRUE(session.wait_for("\rhi\r\n", 10000, before)) << session.seen();
        } else {
            shell.command("echo end");
            EXPECT_NE(session.seen().find("\rend\r\n", before), std::string::npos) << session.seen();
            EXPECT_EQ(session.seen().find("1R", before), std::string::npos) << session.seen();
        }
    }
}

struct TypedAheadCase {
    const char* name;
    const char* program;
    std::string keys_before;  // typed before the program takes the terminal
    std::string keys_after;   // typed once it waits
    int exit_code;
};

void PrintTo(const TypedAheadCase& c, std::ostream* out) { *out << c.name; }

class TypedAhead : public testing::TestWithParam<TypedAheadCase> {};

// Keys typed while the terminal is still in line mode, before the program
// starts: the line mode made each Enter an LF, and the program reads Enter.
TEST_P(TypedAhead, KeysTypedBeforeTheStartAreReadAsTyped) {
    const TypedAheadCase& c = GetParam();
    // A shell that stops itself, then becomes the program.
    PtySession session("/bin/sh", 25, 80,
                       {"-c", "kill -STOP $$; exec \"$0\"", testing_support::program_path(c.program)});
    ASSERT_TRUE(session.wait_until_stopped());
    session.type(c.keys_before);
    ASSERT_TRUE(session.wait_for("\r\n")) << "echoed by the line mode";
    kill(session.pid(), SIGCONT);
    if (!c.keys_after.empty()) {
        ASSERT_TRUE(session.wait_until_reading());
        session.type(c.keys_after);
    }
    EXPECT_EQ(session.wait_exit(), c.exit_code) << session.seen();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedAhead,
    testing::Values(TypedAheadCase{"MultableEnter", "multable", "\r", "", 0},
                    TypedAheadCase{"CharcodeTwoEnters", "charcode", "ab\r\r", "", 0},
                    TypedAheadCase{"WeekdayDayAndEnter", "weekday", "3\r\r", "", 13},
                    // Ctrl-J typed once the program has the terminal stays itself.
                    TypedAheadCase{"WeekdayThenCtrlJ", "weekday", "3\r", "\n", 10}),
    [](const testing::TestParamInfo<TypedAheadCase>& info) { return std::string(info.param.name); });

// Keys typed while the program is stopped (the terminal the shell's) are read
// as typed once it goes on.
TEST(TypedAhead, KeysTypedWhileStoppedAreReadAsTyped) {
    PtySession session("weekday", 25, 80, {}, true);
    ASSERT_TRUE(session.wait_for(" ->")) << session.seen();
    session.type("3\r");
    ASSERT_TRUE(session.wait_for("Среда")) << session.seen();
    ASSERT_TRUE(session.wait_until_reading());
    kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.wait_until_stopped());
    const std::size_t before = session.seen().size();
    session.type("\r");
    ASSERT_TRUE(session.wait_for("\r\n", 10000, before)) << "echoed by the line mode";
    kill(session.pid(), SIGCONT);
    EXPECT_EQ(session.wait_exit(), 13);
}

}  // namespace
