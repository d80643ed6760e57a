#pragma once
// A stream exercise checked: every case run through the course's program
// and the student's, the first failing input of each check shrunk.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "checker/catalog.h"
#include "checker/piped_run.h"
#include "checker/report.h"

namespace checker {

struct Settings {
    int cases = 200;
    std::uint64_t seed = 0;
    std::chrono::milliseconds time_limit{2000};
    int threads = 1;  // the runs of one program side by side
};

// The course's runs, each input run once however many programs are checked.
class ExpectedRuns {
public:
    ExpectedRuns(std::string program, std::chrono::milliseconds time_limit)
        : program_(std::move(program)), time_limit_(time_limit) {}
    Run of(const std::string& input);

private:
    std::string program_;
    std::chrono::milliseconds time_limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Run> runs_;
};

ProgramReport check_stream(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
                           const std::string& program);

}  // namespace checker
