// Start-up time and peak memory of programs against /bin/true: each run
// gets its program's input on standard input (INPUT_FILE unless the program
// names one of its own after "="), the runs of all commands interleave, and
// the median wall time, the largest resident size (from wait4) and the exit
// code of the last run are printed.
//   startup_bench INPUT_FILE RUNS PROGRAM[=PROGRAM_INPUT_FILE]...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double seconds;
    long max_resident_kib;
    int exit_code;  // -1 for a signal
};

struct Command {
    std::string program;
    std::string input_path;
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Sample run_once(const Command& command) {
    const char* program = command.program.c_str();
    const int input = open(command.input_path.c_str(), O_RDONLY);
    if (input < 0) {
        std::perror(command.input_path.c_str());
        std::exit(2);
    }
    const int output = open("/dev/null", O_WRONLY);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input, 0);
        dup2(output, 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = now() - start;
    close(input);
    close(output);
    return {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s INPUT_FILE RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const std::string input_path = argv[1];
    const int runs = std::atoi(argv[2]);
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be at least 1\n", argv[0]);
        return 2;
    }
    std::vector<Command> programs{{"/bin/true", input_path}};
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos)
            programs.push_back({argument, input_path});
        else
            programs.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(run_once(programs[p]));

    auto median = [](std::vector<Sample> s) {
        std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.seconds < b.seconds; });
        return s[s.size() / 2].seconds;
    };
    const double baseline = median(samples[0]);
    std::printf("%-28s %12s %10s %14s %6s\n", "program", "median_µs", "×_true", "peak_RSS_KiB", "exit");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        long peak = 0;
        for (const Sample& s : samples[p]) peak = std::max(peak, s.max_resident_kib);
        const double m = median(samples[p]);
        std::printf("%-28s %12.1f %10.2f %14ld %6d\n", programs[p].program.c_str(), m * 1e6, m / baseline, peak,
                    samples[p].back().exit_code);
    }
}
