// console-course-case CPU_MS WALL_MS MEMORY_KIB TERMINAL PROGRAM: one run of
// a checked program, kept so that nothing it starts outlives it.
//
// Standard input, output and error are the program's; descriptor 3 takes
// the report: "pid N" once the program runs, then "end HOW STATUS CPU_MS"
// (HOW: exited, signalled, cpu, wall, memory, stopped; or "unstarted ERRNO"
// alone). The keeper is the program's session leader (with TERMINAL 1 its
// standard input becomes the session's controlling terminal, otherwise the
// session has none) and its subreaper: whatever the program starts, also in
// a session of its own, stays below the keeper, which kills all of it when
// the program has ended or a limit is passed. The limits are on the CPU
// time and the resident memory of the whole tree, and on the wall-clock
// time as a guard for a program that sleeps. SIGUSR1 stops the run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checker/process_watch/process_watch.h"

namespace {

constexpr int report = 3;
// How often the limits are looked at while the program runs.
constexpr int tick_ms = 10;

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000;
}

void say(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = write(report, text.data(), text.size());
}

// The program's group may be sent the terminal's signals; they are the
// program's, not the keeper's.
constexpr int keeper_ignores[] = {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE};

// Started as by exec, the keeper's signal set-up undone; posix_spawn
// gives exec's error back, and clones without copying the keeper's memory.
pid_t start(const char* program, int& error) {
    char* arguments[] = {const_cast<char*>(program), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int ignored : keeper_ignores) sigaddset(&defaults, ignored);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    error = posix_spawn(&child, program, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? child : -1;
}

// Kills every descendant until none is left: one that forks meanwhile
// leaves its child to the keeper, which the next round finds.
void end_everything() {
    for (;;) {
        for (const pid_t each : process_watch::descendants_of(getpid())) kill(each, SIGKILL);
        if (waitpid(-1, nullptr, 0) < 0 && errno == ECHILD) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: console-course-case CPU_MS WALL_MS MEMORY_KIB TERMINAL PROGRAM\n");
        return 2;
    }
    const long cpu_limit = std::atol(argv[1]), wall_limit = std::atol(argv[2]), memory_limit = std::atol(argv[3]);
    const bool terminal = std::atoi(argv[4]) != 0;
    fcntl(report, F_SETFD, FD_CLOEXEC);
    // Whatever else the checker's own caller left open is not the program's.
    close_range(report + 1, ~0u, 0);
    for (const int ignored : keeper_ignores) signal(ignored, SIG_IGN);
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGCHLD);
    sigaddset(&watched, SIGUSR1);
    sigaddset(&watched, SIGTERM);
    sigprocmask(SIG_BLOCK, &watched, nullptr);
    const int signals = signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const int checker = static_cast<int>(syscall(SYS_pidfd_open, getppid(), 0));
    setsid();
    if (terminal) ioctl(0, TIOCSCTTY, 0);

    const long started = now_ms();
    int error = 0;
    const pid_t program = start(argv[5], error);
    if (program < 0) return say("unstarted " + std::to_string(error)), 0;
    // The program's ends of its pipes are its own: its input ends, and its
    // output closes, when it and what it started close them.
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int standard = 0; standard <= 2; ++standard) dup2(nothing, standard);
    say("pid " + std::to_string(program));

    std::string how;
    int status = 0;  // the program's exit code or signal
    while (how.empty()) {
        pollfd wake[2] = {{signals, POLLIN, 0}, {checker, POLLIN, 0}};
        poll(wake, 2, tick_ms);
        signalfd_siginfo signal_info;
        while (read(signals, &signal_info, sizeof signal_info) == sizeof signal_info)
            if (signal_info.ssi_signo != SIGCHLD) how = "stopped";
        if (wake[1].revents) how = "stopped";  // the checker has gone
        int wait_status = 0;
        for (pid_t ended; (ended = waitpid(-1, &wait_status, WNOHANG)) > 0;) {
            if (ended != program) continue;  // an orphan the keeper took in
            how = WIFEXITED(wait_status) ? "exited" : "signalled";
            status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
            break;
        }
        if (!how.empty()) break;
        const process_watch::Usage usage = process_watch::tree_usage(getpid());
        if (usage.cpu_ms > cpu_limit) how = "cpu";
        else if (usage.resident_kib > memory_limit) how = "memory";
        else if (now_ms() - started > wall_limit) how = "wall";
    }
    end_everything();
    say("end " + how + " " + std::to_string(status) + " " +
        std::to_string(process_watch::tree_usage(getpid()).cpu_ms));
    return 0;
}
