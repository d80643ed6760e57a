#pragma once
// A stream exercise checked: every case run through the course's program
// and the student's, the first failing input of each kind of failure
// shrunk.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "checker/catalog.h"
#include "checker/pool.h"
#include "checker/report.h"
#include "checker/runner.h"

namespace checker {

struct Settings {
    int cases = 200;
    std::uint64_t seed = 0;
    Limits limits;
};

// The checker's own failure: the course's program ran out of time, alone.
struct CourseTooSlow : std::runtime_error {
    CourseTooSlow() : std::runtime_error("the course's program itself took longer than the limit") {}
};

// The course's runs, each input run once however many programs are checked.
class ExpectedRuns {
public:
    ExpectedRuns(std::string program, Runner& runner) : program_(std::move(program)), runner_(runner) {}
    // Throws CourseTooSlow.
    Run of(const std::string& input);

private:
    std::string program_;
    Runner& runner_;
    std::mutex mutex_;
    std::unordered_map<std::string, Run> runs_;
};

ProgramReport check_stream(const Exercise& exercise, const Settings& settings, ExpectedRuns& expected,
                           Runner& runner, Pool& pool, const std::string& program);

}  // namespace checker
