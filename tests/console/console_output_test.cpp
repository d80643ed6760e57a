// How values become bytes, when they reach the system, and how a program ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/console/driver.h"

namespace {

// One driver argument and the whole output expected from it. A width, where there is one, follows
// the last comma of the argument.
struct WriteCase {
    const char* command;
    const char* output;
};

class Write : public testing::TestWithParam<WriteCase> {};

// Short values get blanks on the left, longer ones are written in full, and a width of zero or
// less adds nothing. Comparing the whole output also catches stray bytes after the value.
TEST_P(Write, RightAlignsInWidthAndNeverCuts) {
    const auto result = drive("", {GetParam().command});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, GetParam().output);
}

// The number -2147483648 has 11 characters, so width 12 adds one blank. In "char==,3" the first
// "=" ends the command's name and the second is the character written. The totext cases give the
// text and its length: "-12/3" counts the sign.
INSTANTIATE_TEST_SUITE_P(
    Widths, Write,
    testing::Values(WriteCase{"integer=0", "0"}, WriteCase{"integer=-32768", "-32768"},
                    WriteCase{"integer=7,2", " 7"}, WriteCase{"integer=123,2", "123"},
                    WriteCase{"integer=-2147483648,12", " -2147483648"},
                    WriteCase{"integer=5,-3", "5"}, WriteCase{"text=abc,5", "  abc"},
                    WriteCase{"text=abc,2", "abc"}, WriteCase{"text=,0", ""},
                    WriteCase{"char==,3", "  ="}, WriteCase{"line", "\r\n"},
                    WriteCase{"totext=-12", "-12/3"}, WriteCase{"totext=0", "0/1"},
                    WriteCase{"totext=2147483647", "2147483647/10"}));

// Binary mode keeps each CR LF as it was written. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(ErrorStop, LineIsFixedFormAndComesLastInAFile) {
    char path[] = "/tmp/console-out-XXXXXX";
    // mkstemp creates the file and puts its real name into path; the descriptor is not needed,
    // because the program is given the name.
    close(mkstemp(path));
    testing_support::ProcessOptions options;
    options.input = "bad\r\n";
    options.output_path = path;
    // More than one buffer of output first, so that some of it is still waiting.
    options.arguments = {"text=" + std::string(200, 'w'), "int", "text=never"};
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    // Reading and removing the file come before the checks, since a failed ASSERT leaves the test
    // at once and would leave the file behind.
    const std::string written = read_file(path);
    unlink(path);
    EXPECT_EQ(result.exit_code, 106);
    // The error line has 33 bytes: 21 up to the address, 9 for the address, the full stop and CR
    // LF. The check is fatal because substr(200) throws on a shorter string.
    ASSERT_EQ(written.size(), 200u + 33u);
    EXPECT_EQ(written.substr(0, 200), std::string(200, 'w'));
    EXPECT_TRUE(std::regex_match(written.substr(200), std::regex("Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << written.substr(200);
}

// stop_with_error(number) takes its caller's location itself: addr2line
// finds the calling line (which the exercise writes first).
TEST(ErrorStop, WithoutALocationNamesTheLineOfItsCall) {
    testing_support::ProcessOptions options;
    options.arguments = {"stop"};
    const auto result = testing_support::run_program(EXERCISE_ENDS, options);
    EXPECT_EQ(result.exit_code, 207);
    std::smatch match;
    // The first group is the line number that the exercise wrote just before it stopped; the other
    // two are the halves of the address.
    ASSERT_TRUE(std::regex_match(result.output, match,
                                 std::regex("([0-9]+)Runtime error 207 at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n")))
        << result.output;
    // The halves are joined into one hexadecimal number: 0001:2A3F becomes 0x00012A3F.
    const std::string command = std::string("addr2line -e ") + EXERCISE_ENDS + " 0x" + match[2].str() + match[3].str();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char place[512] = {};
    const bool answered = std::fgets(place, sizeof place, pipe) != nullptr;
    pclose(pipe);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(std::regex_search(place, std::regex("/exercise_ends\\.cpp:" + match[1].str() + "\\b")))
        << command << ": " << place;
}

TEST(ErrorStop, FullDeviceStopsWithTheSystemsNumber) {
    testing_support::ProcessOptions options;
    options.output_path = "/dev/full";
    options.arguments = {"text=x"};
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 28);  // ENOSPC
}

TEST(ErrorStop, LostLastFlushIsReportedNotSuccess) {
    testing_support::ProcessOptions options;
    // With no reader the write fails with EPIPE. A signal of 0 shows that the program lived
    // through SIGPIPE and reported the failure itself.
    options.output_reader_gone = true;
    options.arguments = {"text=x"};  // waits in the buffer until the end
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 32);  // EPIPE
}

// Every end but a stop (a return from main, falling off its end, std::exit,
// end_program) delivers what the exercise wrote, its program-wide object's
// destructor included, and a failure of that last write is the run-time
// error stop.
struct Outlet {
    // Becomes the end of the test's name, so it must be letters and digits only and differ between
    // outlets.
    const char* name;
    // An empty string stands for the temporary file that the test makes.
    const char* output_path;  // nullptr: a pipe
    bool reader_gone;
    // Zero also turns on the comparison of the output; after a failure only the code is checked.
    int exit_code;
};

class ProgramEnd : public testing::TestWithParam<std::tuple<const char*, Outlet>> {};

TEST_P(ProgramEnd, DeliversAllWrittenOrStopsWithTheFailure) {
    const auto& [way, outlet] = GetParam();
    char path[] = "/tmp/console-end-XXXXXX";
    close(mkstemp(path));
    testing_support::ProcessOptions options;
    if (*way != '\0') options.arguments = {way};
    if (outlet.output_path != nullptr) options.output_path = *outlet.output_path == '\0' ? path : outlet.output_path;
    options.output_reader_gone = outlet.reader_gone;
    const auto result = testing_support::run_program(EXERCISE_ENDS, options);
    const std::string written = options.output_path == path ? read_file(path) : result.output;
    unlink(path);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, outlet.exit_code);
    if (outlet.exit_code == 0) {
        EXPECT_EQ(written, std::string(way) == "quiet" ? "bye\r\n" : "hello\r\n42bye\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramEnd,
    // quiet: only the destructor writes, so only its line can fail.
    testing::Combine(testing::Values("return", "", "exit", "end", "quiet"),
                     testing::Values(Outlet{"Pipe", nullptr, false, 0}, Outlet{"File", "", false, 0},
                                     Outlet{"FullDevice", "/dev/full", false, 28},    // ENOSPC
                                     Outlet{"PipeWithoutReader", nullptr, true, 32})),  // EPIPE
    [](const auto& info) {
        const std::string way = std::get<0>(info.param);
        return (way.empty()      ? std::string("FallingOffTheEnd")
                : way == "exit" ? "StdExit"
                : way == "end"  ? "EndProgram"
                : way == "quiet" ? "OnlyTheDestructorWrites"
                                : "Return") +
               "To" +
               std::get<1>(info.param).name;
    });

// Fifty fields of 9 bytes make 450, three full buffers of 128 and 66 bytes more. Fields also
// straddle the buffer ends: the fifteenth takes bytes 127 to 135. The largest number, 1813, has
// four digits, so 9 - size stays positive.
TEST(Output, PipeGetsBytesInProgramOrderAcrossManyBuffers) {
    std::string expected;
    std::vector<std::string> commands;
    for (int i = 0; i < 50; ++i) {
        commands.push_back("integer=" + std::to_string(i * 37) + ",9");
        std::string number = std::to_string(i * 37);
        expected += std::string(9 - number.size(), ' ') + number;
    }
    testing_support::ProcessOptions options;
    options.arguments = commands;
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.output, expected);
}

// The driver with its input held open, so that its output can be looked at
// while it waits in a read.
class WaitingDriver {
public:
    WaitingDriver(const std::vector<std::string>& arguments, bool to_file) {
        int input[2];
        int output[2] = {-1, -1};
        // O_CLOEXEC closes the child's spare pipe ends at exec. Otherwise the driver would itself
        // hold the writing end of its input, and closing ours would never bring the end of input.
        if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        if (to_file) {
            close(mkstemp(path_));
        } else if (pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], 0);
            dup2(to_file ? open(path_, O_WRONLY | O_TRUNC) : output[1], 1);
            // An ignored signal stays ignored across exec, so the default is restored for the
            // driver.
            signal(SIGPIPE, SIG_DFL);
            testing_support::exec_program(CONSOLE_DRIVER, arguments);
            // Reached only if exec failed; _exit skips the exit handlers and buffered output
            // copied from the test process.
            _exit(127);
        }
        close(input[0]);
        input_ = input[1];
        if (!to_file) {
            close(output[1]);
            output_ = output[0];
        }
    }

    ~WaitingDriver() {
        if (input_ >= 0) close(input_);
        if (output_ >= 0) close(output_);
        // After finish() pid_ is -1, and kill with -1 would signal every process it may reach.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // output_ keeps its value after close, so a negative one still means that the output went
        // to the file.
        if (output_ < 0) unlink(path_);
    }

    // Whether the driver came to sleep in a read of its standard input, or a
    // wait for it to be readable.
    bool waits_for_input() {
        // Up to 20000 looks with a pause of 1 ms, so at least 20 seconds before giving up.
        for (int attempt = 0; attempt < 20000; ++attempt) {
            std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
            long number = -1;
            std::string first;
            // For a blocked process the file starts with the call's number and its first argument,
            // for read the descriptor. While the process runs there is no number to extract, first
            // stays empty and nothing matches.
            syscall >> number >> first;
            if ((number == SYS_read && first == "0x0") || number == SYS_ppoll || number == SYS_poll)
                return true;
            const timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
        }
        return false;
    }

    // How many bytes reached the pipe or the file so far.
    std::size_t delivered() {
        if (output_ < 0) {
            struct stat status {};
            stat(path_, &status);
            return static_cast<std::size_t>(status.st_size);
        }
        int count = 0;
        // FIONREAD counts the unread bytes without taking them, so a later call includes those
        // counted earlier.
        ioctl(output_, FIONREAD, &count);
        return static_cast<std::size_t>(count);
    }

    // Closes the input and waits for the end; the exit code.
    int finish() {
        // The end of input wakes the waiting read, and the driver runs to its end. After waitpid
        // its last flush is done, so delivered() then gives the final count. An end by a signal
        // returns -1.
        close(input_);
        input_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    char path_[32] = "/tmp/console-wait-XXXXXX";
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

struct BufferCase {
    const char* name;
    std::vector<std::string> before_the_read;
    std::size_t delivered_at_the_read;
    // Includes the three bytes of "26|", which the driver writes for the read at the end of input.
    std::size_t delivered_in_all;
};

void PrintTo(const BufferCase& buffer_case, std::ostream* out) { *out << buffer_case.name; }

class Buffered : public testing::TestWithParam<std::tuple<BufferCase, bool>> {};

// A file or pipe gets its bytes when the 128-byte buffer fills or the
// program ends, not at the end of each operation as a device does.
TEST_P(Buffered, FileOrPipeReceivesOnlyFullBuffersUntilTheEnd) {
    const auto& [c, to_file] = GetParam();
    std::vector<std::string> arguments = c.before_the_read;
    // The added read holds the driver still after the case's writes.
    arguments.push_back("char");
    WaitingDriver driver(arguments, to_file);
    // Counting before the driver sleeps could miss bytes it was still about to write.
    ASSERT_TRUE(driver.waits_for_input());
    EXPECT_EQ(driver.delivered(), c.delivered_at_the_read);
    EXPECT_EQ(driver.finish(), 0);
    EXPECT_EQ(driver.delivered(), c.delivered_in_all);  // "26|" for the char at the end
}

// SeveralOperations writes 2 + 1 + 2 + 1 = 6 bytes, all waiting at the read, and 9 with "26|".
// TwoBuffersFull writes 260: 256 are delivered, 4 wait, and the end brings 263.
INSTANTIATE_TEST_SUITE_P(
    Output, Buffered,
    testing::Combine(
        testing::Values(BufferCase{"OneWrite", {"text=abc"}, 0, 6},
                        BufferCase{"SeveralOperations", {"text=ab", "integer=5", "line", "char=x"}, 0, 9},
                        BufferCase{"OneBufferFull", {"text=" + std::string(200, 'w')}, 128, 203},
                        BufferCase{"TwoBuffersFull", {"text=" + std::string(130, 'v'), "text=" + std::string(130, 'w')},
                                   256, 263}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ToFile" : "ToPipe");
    });

}  // namespace
