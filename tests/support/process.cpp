#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "terminal/cp866.h"

namespace testing_support {

std::string program_path(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return std::string(PROGRAM_DIR) + "/" + std::string(name);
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

ProcessResult run_program(std::string_view name, const ProcessOptions& options) {
    const std::string path = program_path(name);
    signal(SIGPIPE, SIG_IGN);  // a program may end before taking all its input
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    int input_file = -1;
    if (options.input_from_file) {
        char name_template[] = "/tmp/console-input-XXXXXX";
        input_file = mkstemp(name_template);
        if (input_file < 0) throw std::runtime_error("mkstemp failed");
        unlink(name_template);
        if (write(input_file, options.input.data(), options.input.size()) !=
            static_cast<ssize_t>(options.input.size()))
            throw std::runtime_error("input file write failed");
        lseek(input_file, 0, SEEK_SET);
    }

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (options.new_session) setsid();
        dup2(input_file >= 0 ? input_file : to_child[0], 0);
        if (options.output_reader_gone) {
            int dead[2];
            if (pipe(dead) != 0) _exit(126);
            close(dead[0]);
            dup2(dead[1], 1);
        } else if (options.output_path.empty()) {
            dup2(from_child[1], 1);
        } else {
            const int out = open(options.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
        }
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (options.interrupt_ignored) signal(SIGINT, SIG_IGN);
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
    close(to_child[0]);
    close(from_child[1]);
    if (input_file >= 0) close(input_file);

    ProcessResult result;
    std::size_t sent = 0;
    int input_fd = to_child[1];
    int output_fd = from_child[0];
    fcntl(input_fd, F_SETFL, O_NONBLOCK);
    if (options.input.empty() || options.input_from_file) {
        close(input_fd);
        input_fd = -1;
    }
    const long long deadline = now_ms() + options.timeout_ms;
    while (output_fd >= 0 || input_fd >= 0) {
        const long long left = deadline - now_ms();
        if (left <= 0) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd watched[2];
        int count = 0;
        if (output_fd >= 0) watched[count++] = {output_fd, POLLIN, 0};
        if (input_fd >= 0) watched[count++] = {input_fd, POLLOUT, 0};
        if (poll(watched, count, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == output_fd) {
                char chunk[4096];
                const ssize_t got = read(output_fd, chunk, sizeof chunk);
                if (got > 0) {
                    result.output.append(chunk, static_cast<std::size_t>(got));
                } else {
                    close(output_fd);
                    output_fd = -1;
                }
            } else {
                const ssize_t put =
                    write(input_fd, options.input.data() + sent, options.input.size() - sent);
                if (put > 0) sent += static_cast<std::size_t>(put);
                if (put < 0 || sent == options.input.size()) {
                    close(input_fd);
                    input_fd = -1;
                }
            }
        }
    }
    if (input_fd >= 0) close(input_fd);
    if (output_fd >= 0) close(output_fd);

    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (now_ms() > deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(1000);
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace testing_support
