#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checker/process_watch/process_watch.h"
#include "terminal/cp866.h"

namespace testing_support {

std::string program_path(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    // TESTS_PROGRAM_DIR: the same tests on programs built elsewhere (a package's).
    const char* other_dir = std::getenv("TESTS_PROGRAM_DIR");
    return std::string(other_dir != nullptr ? other_dir : PROGRAM_DIR) + "/" + std::string(name);
}

std::string cp866(std::string_view utf8) {
    std::string bytes(utf8.size(), '\0');
    terminal::Utf8Decoder decoder;
    const std::size_t count =
        decoder.decode(utf8.data(), utf8.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    bytes.resize(count);
    return bytes;
}

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

bool wait_until_stopped(int pid, int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    while (now_ms() < deadline) {
        if (process_watch::state_of(pid) == 'T') return true;
        usleep(1000);
    }
    return false;
}

bool wait_until_in_system_call(int pid, long system_call, std::string_view third_argument,
                               int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        const std::optional<process_watch::SystemCall> call = process_watch::sleeping_in(pid);
        if (call && call->number == system_call &&
            (third_argument.empty() || call->arguments[2] == std::strtoul(std::string(third_argument).c_str(), nullptr, 16)))
            return true;
        if (now_ms() >= deadline) return false;
        usleep(1000);
    }
}

int child_of(int pid) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        if (const std::vector<pid_t> children = process_watch::children_of(pid); !children.empty())
            return children.front();
        usleep(1000);
    }
    return -1;
}

void exec_program(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
}

ProcessResult run_program(std::string_view name, std::string_view input) {
    ProcessOptions options;
    options.input = std::string(input);
    return run_program(name, options);
}

namespace {

// A started child and the parent's ends of its pipes (-1 once closed).
struct Child {
    pid_t pid = -1;
    int input_fd = -1;   // the child's standard input, until all is sent
    int output_fd = -1;  // the child's standard output, until its end
    std::size_t filling = 0;  // bytes in its output pipe ahead of its own
};

// The file that is standard input when reads must split exactly at the input's end.
int input_file_of(const std::string& input) {
    char name_template[] = "/tmp/console-input-XXXXXX";
    const int file = mkstemp(name_template);
    if (file < 0) throw std::runtime_error("mkstemp failed");
    unlink(name_template);
    if (write(file, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("input file write failed");
    lseek(file, 0, SEEK_SET);
    return file;
}

// In the child: standard input and output as the options say, the signals
// as a program's user leaves them, then the program.
[[noreturn]] void become_program(const std::string& path, const ProcessOptions& options, int input,
                                 int output) {
    if (options.new_session) setsid();
    dup2(input, 0);
    if (options.output_reader_gone) {
        int dead[2];
        if (pipe(dead) != 0) _exit(126);
        close(dead[0]);
        dup2(dead[1], 1);
    } else if (options.output_path.empty()) {
        dup2(output, 1);
    } else {
        const int out = open(options.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
    }
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.interrupt_ignored) signal(SIGINT, SIG_IGN);
    if (options.file_size_limit >= 0) {
        // As a shell's ulimit leaves it: the limit, and its signal as the system has it.
        const rlim_t limit = static_cast<rlim_t>(options.file_size_limit);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_DFL);
    }
    if (options.interrupt_pending) {
        // A blocked signal stays pending across exec, even an ignored one.
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, nullptr);
        kill(getpid(), SIGINT);
    }
    exec_program(path, options.arguments);
    _exit(127);
}

// Makes the pipe's writing end non-blocking and fills it; returns how many
// bytes it took.
std::size_t fill_non_blocking(int writing_end) {
    fcntl(writing_end, F_SETFL, fcntl(writing_end, F_GETFL) | O_NONBLOCK);
    const std::string block(4096, '#');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t put = write(writing_end, block.data(), block.size());
        if (put > 0)
            filled += static_cast<std::size_t>(put);
        else if (errno != EINTR)
            return filled;
    }
}

// Until the process sleeps in a wait for a handle (its input being a file,
// that is its full output), or has ended.
void wait_until_it_waits_or_ends(pid_t pid) {
    for (int attempt = 0; attempt < 20000; ++attempt) {
        const char state = process_watch::state_of(pid);
        if (state == 'Z' || state == '\0') return;
        if (const std::optional<process_watch::SystemCall> call = process_watch::sleeping_in(pid)) {
            if (call->number == SYS_poll || call->number == SYS_ppoll || call->number == SYS_select ||
                call->number == SYS_pselect6)
                return;
        }
        usleep(1000);
    }
}

Child start(const std::string& path, const ProcessOptions& options) {
    signal(SIGPIPE, SIG_IGN);  // a program may end before taking all its input
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const int input_file = options.input_from_file ? input_file_of(options.input) : -1;

    Child child;
    if (options.input_non_blocking_and_late) fcntl(to_child[0], F_SETFL, O_NONBLOCK);
    if (options.output_full_and_non_blocking) {
        if (!options.input_from_file) throw std::runtime_error("a full output needs the input in a file");
        child.filling = fill_non_blocking(from_child[1]);
    }
    child.pid = fork();
    if (child.pid < 0) throw std::runtime_error("fork failed");
    if (child.pid == 0) become_program(path, options, input_file >= 0 ? input_file : to_child[0], from_child[1]);
    close(to_child[0]);
    close(from_child[1]);
    if (input_file >= 0) close(input_file);
    child.input_fd = to_child[1];
    child.output_fd = from_child[0];
    fcntl(child.input_fd, F_SETFL, O_NONBLOCK);
    if (options.input.empty() || options.input_from_file) {
        close(child.input_fd);
        child.input_fd = -1;
    }
    if (options.output_full_and_non_blocking || options.input_non_blocking_and_late)
        wait_until_it_waits_or_ends(child.pid);
    return child;
}

void close_end(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Sends the input and gathers the output until both pipes are done, or
// kills the child at the deadline.
void pump(Child& child, const std::string& input, long long deadline, ProcessResult& result) {
    std::size_t sent = 0;
    while (child.output_fd >= 0 || child.input_fd >= 0) {
        const long long left = deadline - now_ms();
        if (left <= 0) {
            result.timed_out = true;
            kill(child.pid, SIGKILL);
            break;
        }
        pollfd watched[2];
        int count = 0;
        if (child.output_fd >= 0) watched[count++] = {child.output_fd, POLLIN, 0};
        if (child.input_fd >= 0) watched[count++] = {child.input_fd, POLLOUT, 0};
        if (poll(watched, count, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == child.output_fd) {
                char chunk[4096];
                const ssize_t got = read(child.output_fd, chunk, sizeof chunk);
                if (got > 0)
                    result.output.append(chunk, static_cast<std::size_t>(got));
                else
                    close_end(child.output_fd);
            } else {
                const ssize_t put = write(child.input_fd, input.data() + sent, input.size() - sent);
                if (put > 0) sent += static_cast<std::size_t>(put);
                if (put < 0 || sent == input.size()) close_end(child.input_fd);
            }
        }
    }
    close_end(child.input_fd);
    close_end(child.output_fd);
}

// Waits for the child's end, killing it at the deadline, and notes how it ended.
void reap(const Child& child, long long deadline, ProcessResult& result) {
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) break;
        if (now_ms() > deadline) {
            result.timed_out = true;
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            break;
        }
        usleep(1000);
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

ProcessResult run_program(std::string_view name, const ProcessOptions& options) {
    Child child = start(program_path(name), options);
    const long long deadline = now_ms() + options.timeout_ms;
    ProcessResult result;
    pump(child, options.input, deadline, result);
    result.output.erase(0, child.filling);
    reap(child, deadline, result);
    return result;
}

}  // namespace testing_support
