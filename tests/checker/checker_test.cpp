// console-course check as its users run it: the course's programs agree
// with themselves, each deliberately wrong answer is found with the check
// that fails, its hint and its smallest input, the command line refuses
// what it cannot take, and a check leaves nothing behind. Every JSON
// report is held against the installed schema.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/checker/schema_check.h"
#include "tests/support/catalog.h"

namespace {

// Runs the checker's executable through a shell and judges it by its exit code, its JSON and its
// standard error. The function check() builds the command, reads the output to its end and returns
// the exit code with an array holding a report for each program named, in their order. Exit code 0
// means agreement, 1 that a program failed, and 2 a refusal or a failure of the checker's own
// side, after which the array is null and must not be indexed. Tables drive the parameterised
// tests, and environment variables carry settings down to some of the wrong programs.
struct Checked {
    int exit_code = -1;
    nlohmann::json report;  // the programs' reports; null after a usage error
    std::string errors;     // standard error
};

// Bytes come back unchanged, NULs included. A file that cannot be opened gives an empty string,
// which marked_sleeps relies on for the entries of /proc that are not processes.
std::string file_text(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parsed at the first call and kept, since nearly every run of the checker is held against it.
const nlohmann::json& schema() {
    static const nlohmann::json parsed = nlohmann::json::parse(file_text(SCHEMA));
    return parsed;
}

// The checker with the course's programs; --json unless `person`.
Checked check(const std::string& arguments, const std::string& settings = "--seed 7 --cases 40 --time-limit 1",
              bool person = false) {
    // The process number keeps test processes running side by side out of each other's file; calls
    // within one process follow one another and can share the name.
    const std::string errors = testing::TempDir() + "checker-errors-" + std::to_string(getpid());
    // The shell splits this text at blanks and nothing is quoted, so `arguments` can hold several
    // names and options, but no path may contain a blank. PROGRAM_DIR and CATALOG must be string
    // literals, as they are joined to their neighbours by the compiler.
    const std::string command = std::string(CHECKER) + " --course " PROGRAM_DIR " --catalog " CATALOG " " + settings +
                                (person ? " " : " --json ") + arguments + " 2>" + errors;
    // The pipe carries standard output alone. Standard error goes to a file, so neither stream can
    // fill up and block the checker while the other is being read.
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
    const int status = pclose(pipe);
    // What pclose returns is a wait status, not the exit code: exit code 1 comes as 256 on Linux,
    // and WEXITSTATUS takes the 1 out of it.
    Checked checked{WEXITSTATUS(status), nullptr, file_text(errors)};
    std::remove(errors.c_str());
    // The output is kept as one JSON string, neither parsed nor held against the schema; the
    // caller does with it what it needs.
    if (person) {
        checked.report = output;
        return checked;
    }
    // A refusal writes its message to standard error, and parsing output that is not JSON would
    // throw. The report stays null.
    if (checked.exit_code == 2) return checked;
    const nlohmann::json json = nlohmann::json::parse(output);
    // An empty string means that the schema is kept. EXPECT rather than ASSERT, because ASSERT
    // returns without a value and this function has one to return.
    EXPECT_EQ(schema_breach(schema(), json), "") << json.dump(2);
    checked.report = json["programs"];
    return checked;
}

std::string course(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }
std::string wrong(const std::string& name) { return std::string(WRONG_DIR) + "/" + name; }

class AgreesWithItself : public testing::TestWithParam<std::string> {};

TEST_P(AgreesWithItself, EveryCheckPasses) {
    // The parameter serves twice: as the exercise's name and as the file name of the course's
    // program for it.
    const Checked checked = check(GetParam() + " " + course(GetParam()));
    ASSERT_EQ(checked.exit_code, 0) << checked.report.dump(2) << checked.errors;
    EXPECT_TRUE(checked.report[0]["passed"]);
    // Looks at each check as well as the overall result, so that a failure prints the check it
    // comes from.
    for (const auto& each : checked.report[0]["checks"]) EXPECT_TRUE(each["passed"]) << each.dump(2);
}

// The list comes from the catalog, so a program added there is tested without a change here. Its
// name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Course, AgreesWithItself, testing::ValuesIn(testing_support::catalog_programs()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// One row of the table below. Only the named check is looked at; others may fail for the same
// program.
struct WrongAnswer {
    const char* program;
    const char* exercise;
    const char* check;      // a check that fails
    const char* hint_kind;  // its hint's kind
    const char* hint;       // the start of its hint
    const char* smallest;   // its smallest input, as the report shows it ("" for any)
};

// The pointer leads into `report`, so it is valid only as long as the caller keeps that report.
// Null when no check has the name.
const nlohmann::json* check_named(const nlohmann::json& report, const std::string& name) {
    for (const auto& each : report["checks"])
        if (each["name"] == name) return &each;
    return nullptr;
}

class FoundWrong : public testing::TestWithParam<WrongAnswer> {};

TEST_P(FoundWrong, WithItsCheckHintAndSmallestInput) {
    const WrongAnswer& answer = GetParam();
    const Checked checked = check(std::string(answer.exercise) + " " + wrong(answer.program));
    ASSERT_EQ(checked.exit_code, 1) << checked.report.dump(2) << checked.errors;
    const nlohmann::json* failing = check_named(checked.report[0], answer.check);
    ASSERT_NE(failing, nullptr) << checked.report.dump(2);
    // Being listed does not mean having failed: a report holds the checks that passed too. The
    // failure's fields are read only after this.
    ASSERT_FALSE((*failing)["passed"]) << failing->dump(2);
    const nlohmann::json& failure = (*failing)["failure"];
    EXPECT_EQ(failure["hint_kind"], answer.hint_kind) << failing->dump(2);
    // An empty hint in the table matches any text, but the report must still have a hint that is a
    // string.
    EXPECT_TRUE(failure["hint"].get<std::string>().starts_with(answer.hint)) << failing->dump(2);
    // Tests the first character, so "" skips the comparison. The table writes the input escaped:
    // "-1\\n" is four characters, the last two a backslash and an n.
    if (*answer.smallest) {
        EXPECT_EQ(failure["input"], answer.smallest) << failing->dump(2);
    }
}

// Shared by the table and by ACrashNamesItsSignal; it must match the checker's own name for the
// check letter by letter.
constexpr const char* edges = "item 1, a whole number: edge values";

INSTANTIATE_TEST_SUITE_P(
    Table, FoundWrong,
    testing::Values(
        WrongAnswer{"digits_without_minus", "digits", edges, "none", "", "-1\\n"},
        WrongAnswer{"gcd_equal", "gcd", "equal numbers", "none", "", "-1 -1\\n"},
        WrongAnswer{"quadratic_double", "quadratic", "item 3, a real number: edge values", "double_real",
                    "a real printed from a double", "1 3 1\\n"},
        WrongAnswer{"timesrow_no_wrap", "timesrow", edges, "wrap_16bit", "a 16-bit wrap", "3277\\n"},
        WrongAnswer{"mean3a_no_wrap", "mean3a", "equal numbers", "wrap_16bit_in_real",
                    "a 16-bit wrap inside a real result", ""},
        WrongAnswer{"digits_lenient", "digits", edges, "run_time_error",
                    "the exercise stops here with Runtime error 106 (Invalid numeric format)", "a\\n"},
        WrongAnswer{"digits_lf", "digits", "the catalog's example", "lf_for_crlf", "LF where CR LF is due", "\\n"},
        WrongAnswer{"digits_utf8", "digits", "the catalog's example", "utf8_for_cp866",
                    "UTF-8 where code page 866 is due", "\\n"},
        // A hang is not shrunk: the first that held alone stops the check.
        WrongAnswer{"digits_hang", "digits", "the end of input", "hang", "a hang", ""},
        WrongAnswer{"digits_crash", "digits", edges, "crash", "a crash", "-1\\n"},
        WrongAnswer{"digits_exit_code", "digits", "the catalog's example", "exit_code",
                    "the output agrees (a run-time error line by its number), the exit code does not", ""},
        WrongAnswer{"digits_floods", "digits", "the catalog's example", "output_limit", "too much output", ""},
        WrongAnswer{"multable_colour", "multable", "the start, then Enter at each wait", "colour",
                    "a colour: row 5, column 30 is light grey on blue; the exercise's is light grey on black", ""},
        WrongAnswer{"multable_line_mode", "multable", "the start, then Enter at each wait", "default_colours",
                    "the terminal's default colours, where the exercise draws light grey on black", ""},
        WrongAnswer{"multable_line_mode", "multable", "Backspace and Esc in the typed line", "line_mode",
                    "the exercise's line editor takes Esc as erasing the line typed so far", ""},
        WrongAnswer{"multable_cursor_hidden", "multable", "the start, then Enter at each wait", "left_behind",
                    "what the program leaves behind: the exercise leaves the terminal as it found it, your answer "
                    "the cursor hidden", ""},
        WrongAnswer{"multable_row25", "multable", "the start, then Enter at each wait", "none", "", ""},
        WrongAnswer{"multable_never_waits", "multable", "the start, then Enter at each wait", "hang", "a hang", ""}),
    [](const testing::TestParamInfo<WrongAnswer>& info) {
        // The index keeps the names unique, as GoogleTest demands: multable_line_mode stands in
        // the table twice, with a different check each time.
        return std::string(info.param.program) + "_" + std::to_string(info.index);
    });

// Few runs side by side, and time to spare: many at once of 512 MiB each
// would find the machine's memory short before their limit.
TEST(Harmless, AProgramThatTakesMemoryWithoutEndIsStoppedAtTheLimit) {
    // Even with --cases 0 there are checks to run, and the first of them is read below.
    const Checked checked = check("digits " + wrong("digits_memory"), "--seed 7 --cases 0 --jobs 2 --time-limit 5");
    ASSERT_EQ(checked.exit_code, 1) << checked.errors;
    const nlohmann::json& failure = checked.report[0]["checks"][0]["failure"];
    EXPECT_EQ(failure["hint_kind"], "memory_limit") << failure.dump(2);
    EXPECT_EQ(failure["actual_end"], "stopped at the memory limit (512 MiB)");
}

TEST(Report, AScreenDifferingOnItsLastRowIsShownThere) {
    const Checked checked = check("multable " + wrong("multable_row25"));
    const std::string where = checked.report[0]["checks"][0]["failure"]["where"];
    EXPECT_TRUE(where.starts_with("after the start, row 25, column 1: ' ' light grey on black against 'x'")) << where;
}

TEST(Report, ACrashNamesItsSignal) {
    const Checked checked = check("digits " + wrong("digits_crash"));
    // Found by name, not by position, because the crash need not show in the first check.
    const nlohmann::json* failing = check_named(checked.report[0], edges);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ((*failing)["failure"]["actual_end"], "ended by signal 6 (SIGABRT)");
}

TEST(Report, TheInputAndOutputsComeAsTheirExactBytes) {
    const Checked checked = check("digits " + wrong("digits_lf"));
    const nlohmann::json& failure = checked.report[0]["checks"][0]["failure"];
    // Here the line end is a real one; the failure's "input" field, which the table compares,
    // holds the escaped form.
    EXPECT_EQ(failure["input_bytes"], "\n");
    // The first 53 columns agree, and column 54 is where LF stands instead of CR. The extra
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(failure["first_difference"], (nlohmann::json{{"line", 1}, {"column", 54}})) << failure.dump(2);
    // Code page 866's bytes as the code points 0 to 255: "в" is A2.
    EXPECT_TRUE(failure["expected_bytes"].get<std::string>().starts_with("\u00A2")) << failure.dump(2);
    // The CR must survive the way through JSON, or the report would hide the very difference it is
    // about.
    EXPECT_NE(failure["expected_bytes"].get<std::string>().find("\r\n"), std::string::npos);
}

TEST(Several, OneReportShapeAndAProgramThatCannotRunFails) {
    const Checked checked = check("digits " + course("digits") + " " + wrong("digits_crash") + " " +
                                  wrong("digits_no_interpreter_line") + " " + WRONG_DIR);
    // One failing program is enough for exit code 1, though the first one passes.
    EXPECT_EQ(checked.exit_code, 1);
    ASSERT_EQ(checked.report.size(), 4u);
    EXPECT_TRUE(checked.report[0]["passed"]);
    EXPECT_FALSE(checked.report[1]["passed"]);
    // A script that the system refuses to start fails inside a check, with the reason as its hint;
    // the directory, last in the list, has its reason in the report's own "error" field.
    const nlohmann::json* example = check_named(checked.report[2], "the catalog's example");
    ASSERT_NE(example, nullptr) << checked.report[2].dump(2);
    EXPECT_EQ((*example)["failure"]["hint"], "the program could not be started: the system cannot start it: a "
                                             "script needs its #! line first (#!/usr/bin/env python3, say)");
    EXPECT_EQ(checked.report[3]["error"], std::string(WRONG_DIR) + " could not be started: it is a directory, not a program");
}

TEST(Several, OneProgramOfTheSameShape) {
    const Checked checked = check("digits " + course("digits"), "--seed 7 --cases 0");
    EXPECT_EQ(checked.exit_code, 0);
    // A single program still comes as an array, of one element.
    EXPECT_EQ(checked.report.size(), 1u);
}

struct Refused {
    const char* arguments;
    const char* message;  // in its message
};

class Usage : public testing::TestWithParam<Refused> {};

TEST_P(Usage, RefusedWithExitCode2) {
    // Empty settings leave the row's own options as the only ones of their kind on the command
    // line.
    const Checked checked = check(GetParam().arguments, "");
    EXPECT_EQ(checked.exit_code, 2) << checked.errors;
    EXPECT_NE(checked.errors.find(GetParam().message), std::string::npos) << checked.errors;
}

// The numbers probe the edges of parsing: 99999999999 does not fit in 32 bits, and nan compares
// false with any limit, so a plain test for "less than 0.1" would not catch it. 'Digits' shows
// that capitals count in a name.
INSTANTIATE_TEST_SUITE_P(
    Table, Usage,
    testing::Values(Refused{"--cases 99999999999 digits x", "--cases needs a whole number from 0 to 100000"},
                    Refused{"--cases -1 digits x", "--cases needs a whole number from 0 to 100000"},
                    Refused{"--time-limit 1e-9 digits x", "--time-limit needs a number of seconds from 0.1"},
                    Refused{"--time-limit nan digits x", "--time-limit needs a number of seconds from 0.1"},
                    Refused{"--jobs 0 digits x", "--jobs needs a whole number from 1"},
                    Refused{"--seed x digits x", "--seed needs a whole number"},
                    Refused{"Digits x", "no exercise named 'Digits': did you mean digits?"},
                    Refused{"digts x", "did you mean digits?"},
                    Refused{"nosuchthing x", "(exercises: digits timesrow"},
                    Refused{"digits", "an exercise's name and a program"},
                    Refused{"--frobnicate digits x", "unknown option --frobnicate"},
                    Refused{"--stanza x digits x", "--stanza and --reference go together"}));

TEST(Options, AfterTheNamesAreOptionsAndOneJobWorks) {
    // With `person` set, check() adds no --json of its own, so JSON comes out only if the option
    // after the names is understood.
    const Checked checked = check("digits " + course("digits") + " --jobs 1 --json", "--seed 7 --cases 5", true);
    EXPECT_EQ(checked.exit_code, 0) << checked.errors;
    EXPECT_EQ(nlohmann::json::parse(checked.report.get<std::string>())["summary"]["passed"], 1);
}

TEST(Teacher, AnExerciseOfTheirOwnFromItsStanza) {
    const std::string stanza = testing::TempDir() + "rectarea-" + std::to_string(getpid()) + ".stanza";
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the checker reads it. Each later one empties the file first.
    std::ofstream(stanza) << "Program: rectarea\nKind: console\nSummary: a teacher's own\n"
                             "Input: integer / enter\nExample: printf '305\\n\\n' | rectarea\n ...\n";
    // The exercise's name comes last and ends in a blank, so that a program's path can be put
    // straight after it.
    const std::string teacher = "--stanza " + stanza + " --reference " + course("digits") + " rectarea ";
    EXPECT_EQ(check(teacher + course("digits")).exit_code, 0);
    const Checked wrong_answer = check(teacher + wrong("digits_without_minus"));
    EXPECT_EQ(wrong_answer.exit_code, 1);
    std::ofstream(stanza) << "Program: rectarea\nKind: console\nSummary: no input form\n";
    const Checked refused = check(teacher + course("digits"));
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.errors.find("the stanza has no Input: field"), std::string::npos) << refused.errors;
    std::ofstream(stanza) << "Program: rectarea\nKind: console\nInput: integer / numbr\n";
    EXPECT_NE(check(teacher + course("digits")).errors.find("unknown item 'numbr'"), std::string::npos);
}

TEST(Teacher, ACourseProgramOutOfTimeIsTheCheckersFailure) {
    const std::string stanza = testing::TempDir() + "slow-" + std::to_string(getpid()) + ".stanza";
    std::ofstream(stanza) << "Program: slow\nKind: console\nInput: integer / enter\n";
    // The answer is right and the reference hangs, so the result must be 2, not the 1 that would
    // blame the answer. The short limit keeps the wait small.
    const Checked checked =
        check("--stanza " + stanza + " --reference " + wrong("digits_hang") + " slow " + course("digits"),
              "--seed 7 --cases 0 --time-limit 0.2");
    EXPECT_EQ(checked.exit_code, 2);
    EXPECT_NE(checked.errors.find("the course's program itself took longer than the limit"), std::string::npos)
        << checked.errors;
}

// A right answer that fails each input's first run only: out of time (then
// slow), or with a wrong output (then it agreed alone). Either way it passes.
struct Unsteady {
    const char* program;
    const char* count;  // the checks' field that counts such cases
};

class FalseAlarm : public testing::TestWithParam<Unsteady> {};

TEST_P(FalseAlarm, ACaseThatFailsOnlyOnceIsNotBlamed) {
    // An array that can be written to, since mkdtemp puts the name it made in place of the X's.
    char marks[] = "/tmp/checker-once-XXXXXX";
    ASSERT_NE(mkdtemp(marks), nullptr);
    // Inherited by the shell, the checker and the programs it runs. The directory is new for each
    // test, as marks left from an earlier one would make a first run look like a second.
    setenv("MARKS_DIR", marks, 1);
    const Checked checked = check("digits " + wrong(GetParam().program), "--seed 7 --cases 3 --time-limit 0.2");
    unsetenv("MARKS_DIR");
    std::system(("rm -rf " + std::string(marks)).c_str());
    EXPECT_EQ(checked.exit_code, 0) << checked.report.dump(2);
    int counted = 0;
    // Sums over all the checks, since the case may turn up in any of them. Without a count above 0
    // the test would also pass for a program that never failed at all.
    for (const auto& each : checked.report[0]["checks"]) counted += each[GetParam().count].get<int>();
    EXPECT_GT(counted, 0) << checked.report.dump(2);
}

INSTANTIATE_TEST_SUITE_P(Table, FalseAlarm,
                         testing::Values(Unsteady{"digits_slow_once", "slow"},
                                         Unsteady{"digits_wrong_once", "agreed_alone"}),
                         [](const testing::TestParamInfo<Unsteady>& info) { return std::string(info.param.program); });

// Processes whose command line is `sleep MARK`, the mark given to digits_leaves_sleep.
int marked_sleeps(const std::string& mark) {
    int count = 0;
    DIR* processes = opendir("/proc");
    while (const dirent* each = readdir(processes)) {
        // Linux ends each argument in this file with a NUL. A process that has ended meanwhile
        // gives an empty text and is not counted.
        std::string line = file_text(std::string("/proc/") + each->d_name + "/cmdline");
        // The NULs are built as strings of length 1, because "\0" as a literal would add nothing.
        // Comparing the whole line leaves out the shells that merely mention the mark.
        count += line == "sleep" + std::string(1, '\0') + mark + std::string(1, '\0');
    }
    closedir(processes);
    return count;
}

TEST(Harmless, NothingAProgramStartsOutlivesItsCase) {
    // Both a length of time and a label: process 4242 gives 600.4242, ten minutes of sleep that no
    // other test process asks for. A sleep left behind would still be there to be counted.
    const std::string mark = "600." + std::to_string(getpid());
    setenv("SLEEP_MARK", mark.c_str(), 1);
    const Checked checked = check("digits " + wrong("digits_leaves_sleep"), "--seed 7 --cases 5");
    unsetenv("SLEEP_MARK");
    EXPECT_EQ(checked.exit_code, 1);
    // Counted at once, with no time allowed for stragglers: they must be gone when the checker
    // ends.
    EXPECT_EQ(marked_sleeps(mark), 0);
}

// Its case has no terminal: the write and the read fail at once, and
// digits_tty then runs the exercise's program itself.
TEST(Harmless, AStreamProgramFindsNoTerminal) {
    const Checked checked = check("digits " + wrong("digits_tty"), "--seed 7 --cases 5");
    EXPECT_EQ(checked.exit_code, 0) << checked.report.dump(2);
}

// The checker's own high-water mark, read while it runs (its programs'
// memory is theirs, not the checker's).
TEST(Harmless, AProgramThatPrintsForeverKeepsTheCheckerSmall) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak is its, not the checker's";
#endif
    // Not done through check(), because the checker must run in the background for its process
    // number to be known. Its output is thrown away, so the pipe carries only the readings. The
    // loop ends when grep finds no VmHWM line, as for an ended process, and tail keeps the last
    // reading, which is the highest since the mark only grows.
    const std::string command = std::string(CHECKER) + " --course " PROGRAM_DIR " --catalog " CATALOG
                                " --seed 7 --cases 5 digits " + wrong("digits_floods") +
                                " >/dev/null & checker=$!; "
                                "while grep VmHWM /proc/$checker/status; do sleep 0.01; done | tail -n 1";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    ASSERT_TRUE(read);
    // The line looks like "VmHWM: 12345 kB": the number is read from its first digit and ends at
    // the blank. The limit is in kB too, 102400 of them, or 100 MiB.
    EXPECT_LT(std::atol(line + std::string_view(line).find_first_of("0123456789")), 100 * 1024) << line;
}

}  // namespace
