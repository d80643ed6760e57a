#include "checker/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace checker {

namespace {

// posix_spawn clones without copying the checker's memory map, which fork
// does under a lock that checks side by side would queue on.
pid_t spawn_piped(const std::string& program, int input, int output) {
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, &attributes, arguments, environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return child;
}

}  // namespace

pid_t start_process(const std::string& program, int input, int output, bool terminal) {
    if (!terminal) return spawn_piped(program, input, output);
    // Made before fork: after it, in a process with threads, only
    // async-signal-safe calls.
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const pid_t child = fork();
    if (child != 0) return child;
    setsid();
    ioctl(input, TIOCSCTTY, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    dup2(input, 0);
    dup2(output, 1);
    dup2(input, 2);
    execv(program.c_str(), arguments);
    _exit(127);
}

}  // namespace checker
