#include "checker/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace checker {

pid_t start_process(const std::string& program, int input, int output, bool terminal) {
    // Made before fork: after it, in a process with threads, only
    // async-signal-safe calls.
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const pid_t child = fork();
    // Both sides make the group, so that a kill of it never comes too early.
    if (child > 0 && !terminal) setpgid(child, child);
    if (child != 0) return child;
    if (terminal) {
        setsid();
        ioctl(input, TIOCSCTTY, 0);
    } else {
        setpgid(0, 0);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    const int error = terminal ? input : open("/dev/null", O_WRONLY);
    dup2(input, 0);
    dup2(output, 1);
    dup2(error, 2);
    execv(program.c_str(), arguments);
    _exit(127);
}

}  // namespace checker
