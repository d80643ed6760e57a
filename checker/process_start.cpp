/*
 * Starts the keeper process with the program's descriptors in place, and reads back what it
 * reports. start_process hands over a Started with the keeper's pid and the reading end of a pipe;
 * Report::take is called as data comes, end_of gives the result, and reap must come last.
 */
#include "checker/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace checker {

namespace {

std::string keeper_path() {
    char self[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink writes no closing zero, so the length is passed on. "/opt/bin/check" leaves
    // "/opt/bin/"; if the link cannot be read, the bare keeper name remains.
    std::string path(self, size > 0 ? static_cast<std::size_t>(size) : 0);
    return path.substr(0, path.rfind('/') + 1) + "console-course-case";
}

}  // namespace

// posix_spawn clones without copying the checker's memory map, which fork
// does under a lock that checks side by side would queue on.
Started start_process(const std::string& program, const Limits& limits, int input, int output, bool terminal) {
    static const std::string keeper = keeper_path();
    Started started;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return started;
    const std::string cpu = std::to_string(limits.cpu.count()), wall = std::to_string(limits.wall().count()),
                      memory = std::to_string(memory_limit_kib);
    // The keeper takes these by position: CPU and wall time in milliseconds, memory in KiB, the
    // terminal flag, the program.
    char* arguments[] = {const_cast<char*>(keeper.c_str()), const_cast<char*>(cpu.c_str()),
                         const_cast<char*>(wall.c_str()),   const_cast<char*>(memory.c_str()),
                         const_cast<char*>(terminal ? "1" : "0"), const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    if (terminal) posix_spawn_file_actions_adddup2(&actions, input, 2);
    else posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The keeper writes its report to descriptor 3. The copies made by dup2 stay open across exec,
    // while the originals close.
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // Without an empty mask the keeper would inherit signals blocked in the calling thread,
    // perhaps the one stop_run sends.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&started.keeper, keeper.c_str(), &actions, &attributes, arguments, environ) != 0)
        started.keeper = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Only the keeper's side may hold the writing end, or the report would never end.
    close(report[1]);
    if (started.keeper < 0) close(report[0]);
    else started.report = report[0];
    return started;
}

bool Report::take(int report) {
    char chunk[256];
    const ssize_t got = read(report, chunk, sizeof chunk);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    // A read may stop inside a line, so the rest waits in pending_: "pid 4" and then "2" with its
    // line end make one line, "pid 42".
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        line(std::string_view(pending_).substr(0, end));
        pending_.erase(0, end + 1);
    }
    return true;
}

void Report::line(std::string_view text) {
    const std::string words(text);
    const auto number_after = [&](std::size_t at) { return std::atoi(words.c_str() + at); };
    if (words.starts_with("pid ")) {
        program_ = number_after(4);
    } else if (words.starts_with("unstarted ")) {
        // end_ stays not_started; the status is the error number of the failed start.
        ended_ = true;
        status_ = number_after(10);
    } else if (words.starts_with("end ")) {
        ended_ = true;
        // For "end exited 3" the blank is at 10, so how is "exited" and the status 3.
        const std::size_t blank = words.find(' ', 4);
        const std::string how = words.substr(4, blank - 4);
        status_ = number_after(blank + 1);
        if (how == "exited") end_ = Run::End::exited;
        else if (how == "signalled") end_ = Run::End::signalled;
        else if (how == "memory") end_ = Run::End::memory_limit;
        else if (how == "stopped") end_ = Run::End::output_limit;
        else end_ = Run::End::timed_out;
    }
}

void Report::end_of(Run& run) const {
    run.end = end_;
    run.status = status_;
}

// Must come before reap, after which the pid may belong to another process.
void stop_run(pid_t keeper) { kill(keeper, SIGUSR1); }

void reap(Started& started) {
    if (started.keeper > 0) waitpid(started.keeper, nullptr, 0);
    if (started.report >= 0) close(started.report);
    // Cleared so that a second call does nothing.
    started = Started{};
}

}  // namespace checker
