// The cost of the console's refills: a program reads 1 MiB of blanks and then
// a number through a pipe, against a plain loop of 128-byte reads of the same
// input. Each run feeds the input through a pipe as a user's shell would; the
// figure is the reader's own processor time (user and system, from wait4),
// which holds the system calls of its refills, so the writer's share and the
// scheduling between the two stay out. The runs of the two interleave; the
// medians and their ratio are printed.
//   refill_bench RUNS PROGRAM READ_LOOP
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t blanks = 1 << 20;

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// One run: the reader's processor time in seconds and its exit code.
std::pair<double, int> run(const char* program, const std::string& input) {
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    std::size_t sent = 0;
    while (sent < input.size()) {
        const ssize_t put = write(to_child[1], input.data() + sent, input.size() - sent);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
    }
    close(to_child[1]);
    char bytes[4096];
    while (read(from_child[0], bytes, sizeof bytes) > 0) {
    }
    close(from_child[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 4) {
        std::fprintf(stderr, "usage: refill_bench RUNS PROGRAM READ_LOOP\n");
        return 2;
    }
    const int runs = std::atoi(arguments[1]);
    const std::string input = std::string(blanks, ' ') + "12345\r\n\r\n";
    std::vector<double> program_times, loop_times;
    int exit_code = 0;
    for (int i = 0; i < runs; ++i) {
        const auto [program_time, code] = run(arguments[2], input);
        program_times.push_back(program_time);
        exit_code = code;
        loop_times.push_back(run(arguments[3], input).first);
    }
    const double program_median = median(program_times), loop_median = median(loop_times);
    std::printf("program cpu_us loop_cpu_us ratio exit_code\n");
    std::printf("%s %.0f %.0f %.3f %d\n", arguments[2], program_median * 1e6, loop_median * 1e6,
                program_median / loop_median, exit_code);
    return exit_code == 0 ? 0 : 1;
}
