// Runs a program as a shell runs a job: in a process group of its own, the
// terminal's foreground, below this parent, which waits for it (so that a
// stop signal's default action stops it) and ends as it ends.
//   as_job PROGRAM [ARGUMENT...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int, char** argv) {
    const pid_t program = fork();
    if (program == 0) {
        setpgid(0, 0);
        // A process group outside the foreground would be stopped by its tcsetpgrp.
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(0, getpid());
        signal(SIGTTOU, SIG_DFL);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(program, program);
    int status = 0;
    while (waitpid(program, &status, 0) != program) {
    }
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        kill(getpid(), WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
