// Start-up time and peak memory of programs against /bin/true: each run
// gets the same piped input, the runs of all commands interleave, and the
// median wall time and the largest resident size (from wait4) are printed.
//   startup_bench INPUT_FILE RUNS PROGRAM...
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
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Sample run_once(const std::string& program, const char* input_path) {
    const int input = open(input_path, O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input, 0);
        dup2(output, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = now() - start;
    close(input);
    close(output);
    return {seconds, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s INPUT_FILE RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const char* input_path = argv[1];
    const int runs = std::atoi(argv[2]);
    std::vector<std::string> programs{"/bin/true"};
    for (int i = 3; i < argc; ++i) programs.emplace_back(argv[i]);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(run_once(programs[p], input_path));

    auto median = [](std::vector<Sample> s) {
        std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.seconds < b.seconds; });
        return s[s.size() / 2].seconds;
    };
    const double baseline = median(samples[0]);
    std::printf("%-28s %12s %10s %14s\n", "program", "median µs", "× true", "peak RSS KiB");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        long peak = 0;
        for (const Sample& s : samples[p]) peak = std::max(peak, s.max_resident_kib);
        const double m = median(samples[p]);
        std::printf("%-28s %12.1f %10.2f %14ld\n", programs[p].c_str(), m * 1e6, m / baseline, peak);
    }
}
