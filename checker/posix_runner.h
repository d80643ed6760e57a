#pragma once
// The runner of the native checker: each run a process under its keeper,
// on pipes or a pseudo-terminal; a run asked for alone waits until no other
// runs, and holds the others back while it runs.
#include <condition_variable>
#include <mutex>
#include <string>

#include "checker/runner.h"

namespace checker {

// Why the system would not start `program` ("" when it would): no such
// file, a directory, not executable, no #! line, a missing interpreter.
std::string unstartable(const std::string& program);

class PosixRunner : public Runner {
public:
    explicit PosixRunner(Limits limits) : limits_(limits) {}
    Run run_piped(const std::string& program, std::string_view input, bool alone) override;
    ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys, bool alone) override;

private:
    class Turn;
    Limits limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;
    int alone_waiting_ = 0;
    bool alone_running_ = false;
};

}  // namespace checker
