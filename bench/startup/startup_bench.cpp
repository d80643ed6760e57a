// Start-up time and peak memory of programs against /bin/true: each run
// gets its program's input (INPUT_FILE unless the program names one of its
// own after "=") through a pipe on standard input, and its output goes to a
// pipe that this process reads to the end, as a program's users have it:
// on a character device such as /dev/null every operation would pass its
// bytes on at once. The timed runs of all commands
// interleave; the median wall time and the exit code of the last run are
// printed. The peak memory comes from runs of their own under ptrace: the
// program's high-water resident size (VmHWM) as it exits. wait4's maxrss
// would not do, since it also counts the pages the forked child copied from
// this process before its exec.
//   startup_bench INPUT_FILE RUNS PROGRAM[=PROGRAM_INPUT_FILE]...
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int memory_runs = 3;

struct Command {
    std::string program;
    std::string input;  // the bytes given on standard input
};

struct Timing {
    double seconds;
    int exit_code;  // -1 for a signal
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::perror(path.c_str());
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void make_pipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
}

// A started command: its process and the read end of its output pipe.
struct Started {
    pid_t pid;
    int output;
};

// Forks the command with its input waiting in one pipe (the inputs are far
// smaller than a pipe holds) and its output in another; a traced child
// stops at its exec.
Started start(const Command& command, bool traced) {
    const char* program = command.program.c_str();
    int input[2], output[2];
    make_pipe(input);
    make_pipe(output);
    if (write(input[1], command.input.data(), command.input.size()) != static_cast<ssize_t>(command.input.size())) {
        std::perror("write to the input pipe");
        std::exit(2);
    }
    close(input[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    return {pid, output[0]};
}

// Reads the output pipe until every writer has closed it.
void drain(int output) {
    char bytes[4096];
    while (read(output, bytes, sizeof bytes) > 0) {
    }
    close(output);
}

Timing timed_run(const Command& command) {
    const double begin = now();
    const Started started = start(command, false);
    drain(started.output);
    int status = 0;
    waitpid(started.pid, &status, 0);
    return {now() - begin, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

long high_water_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The program's peak resident size in KiB, read as it exits; -1 if unknown.
// Its output stays in the pipe until then: the programs write far less
// than a pipe holds.
long peak_resident_kib(const Command& command) {
    const Started started = start(command, true);
    const pid_t pid = started.pid;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) return -1;  // the exec failed
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    long peak = -1;
    for (;;) {
        waitpid(pid, &status, 0);
        if (!WIFSTOPPED(status)) break;
        int signal = WSTOPSIG(status);
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            peak = high_water_kib(pid);
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    drain(started.output);
    return peak;
}

double median_seconds(std::vector<Timing> timings) {
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.seconds < b.seconds; });
    return timings[timings.size() / 2].seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s INPUT_FILE RUNS PROGRAM[=PROGRAM_INPUT_FILE]...\n", argv[0]);
        return 2;
    }
    const std::string input = contents_of(argv[1]);
    const int runs = std::atoi(argv[2]);
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be at least 1\n", argv[0]);
        return 2;
    }
    std::vector<Command> commands{{"/bin/true", input}};
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos)
            commands.push_back({argument, input});
        else
            commands.push_back({argument.substr(0, equals), contents_of(argument.substr(equals + 1))});
    }

    std::vector<std::vector<Timing>> timings(commands.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t c = 0; c < commands.size(); ++c) timings[c].push_back(timed_run(commands[c]));

    const double baseline = median_seconds(timings[0]);
    std::printf("%-28s %12s %10s %14s %6s\n", "program", "median_µs", "×_true", "peak_RSS_KiB", "exit");
    for (std::size_t c = 0; c < commands.size(); ++c) {
        long peak = -1;
        for (int run = 0; run < memory_runs; ++run) peak = std::max(peak, peak_resident_kib(commands[c]));
        const double median = median_seconds(timings[c]);
        std::printf("%-28s %12.1f %10.2f %14ld %6d\n", commands[c].program.c_str(), median * 1e6, median / baseline,
                    peak, timings[c].back().exit_code);
    }
}
