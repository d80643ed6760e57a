// Runs a screen program on a pseudo-terminal of 80 x 25 as a user would:
// answers its cursor question, presses Enter whenever it waits, and counts
// every byte it writes to the terminal. Its standard error (the measured
// build's count) is passed on after the figure:
//   screen_bytes_run PROGRAM  ->  terminal_bytes=N first_bytes=... (one line)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int quiet_ms = 300;  // no output for this long: the program waits for a key

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_bytes_run PROGRAM\n");
        return 2;
    }
    int errors[2];
    if (pipe(errors) != 0) return 2;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return 2;
    if (child == 0) {
        dup2(errors[1], 2);
        close(errors[0]);
        close(errors[1]);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errors[1]);

    long terminal_bytes = 0;
    std::string start;  // the first bytes, where the cursor question stands
    bool answered = false;
    for (;;) {
        pollfd watched{master, POLLIN, 0};
        const int ready = poll(&watched, 1, quiet_ms);
        if (ready > 0) {
            char chunk[65536];
            const ssize_t got = read(master, chunk, sizeof chunk);
            if (got <= 0) break;  // the program has ended and closed the terminal
            terminal_bytes += got;
            if (!answered) {
                start.append(chunk, static_cast<std::size_t>(got));
                if (start.find("\x1b[6n") != std::string::npos) {
                    answered = true;
                    (void)!write(master, "\x1b[1;1R", 6);
                }
            }
        } else if (ready == 0) {
            if (waitpid(child, nullptr, WNOHANG) == child) break;
            (void)!write(master, "\r", 1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::string measured;
    char chunk[4096];
    for (ssize_t got; (got = read(errors[0], chunk, sizeof chunk)) > 0;) measured.append(chunk, got);
    std::printf("terminal_bytes=%ld exit=%d %s", terminal_bytes, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                measured.c_str());
    return 0;
}
