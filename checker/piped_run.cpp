/*
 * Runs a program with its standard input and output on pipes and records what it wrote and how it
 * ended within a time limit. One poll loop in run_piped feeds the input, collects the output and
 * watches for the end together, so a full pipe on one side does not hold up the other. When the
 * pipes or the process cannot be made, the Run goes back in its default state; otherwise set_end
 * fills in the outcome.
 */
#include "checker/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "checker/process_start.h"

namespace checker {

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_left(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast cuts off the fraction, so 1 is added: with 0.4 ms left poll waits 1 ms instead of
    // spinning on 0.
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

}  // namespace

void set_end(Run& run, bool ended, int wait_status) {
    if (!ended) {
        run.end = Run::End::timed_out;
    } else if (WIFEXITED(wait_status)) {
        run.end = Run::End::exited;
        run.status = WEXITSTATUS(wait_status);
    } else {
        run.end = Run::End::signalled;
        run.status = WTERMSIG(wait_status);
    }
}

Run run_piped(const std::string& program, std::string_view input, std::chrono::milliseconds limit) {
    Run run;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return run;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return run;
    }
    const pid_t child = start_process(program, in[0], out[1]);
    // The checker's copies of the child's ends must go, or read would never see the end of the
    // output.
    close(in[0]);
    close(out[1]);
    if (child < 0) {
        close(in[1]), close(out[0]);
        return run;
    }
    // A pidfd becomes readable when the process ends, which lets poll wait for that beside the
    // pipes.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // A blocking write of a long input could stop the loop while the program waits for its output
    // to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    const Clock::time_point deadline = Clock::now() + limit;
    // poll ignores negative descriptors, so -1 marks a closed end here and below.
    int writer = input.empty() ? (close(in[1]), -1) : in[1];
    int reader = out[0];
    bool reaped = false;
    int status = 0;
    std::size_t sent = 0;
    // The run ends when the program has ended and its output is read, or
    // when the time is up.
    while (!reaped || reader >= 0) {
        pollfd watched[3] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}, {reaped ? -1 : exited, POLLIN, 0}};
        // Once the program has ended, what is left in the pipe is read at
        // once: a child of a script may hold it open.
        const int wait = reaped ? 0 : milliseconds_left(deadline);
        const int ready = poll(watched, 3, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && reaped) break;
        if (ready == 0 && milliseconds_left(deadline) == 0) break;
        if (watched[0].revents) {
            char chunk[65536];
            const ssize_t got = read(reader, chunk, sizeof chunk);
            // Past the limit the bytes are still read but dropped, so that the program does not
            // stall on a full pipe.
            if (got > 0 && run.output.size() < output_limit) {
                run.output.append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                close(reader);
                reader = -1;
            }
        }
        if (watched[1].revents) {
            // May send only a part; `sent` keeps the place. A closed pipe comes back as an error
            // because main ignores SIGPIPE.
            const ssize_t put = write(writer, input.data() + sent, input.size() - sent);
            if (put > 0) sent += static_cast<std::size_t>(put);
            if (sent == input.size() || (put < 0 && errno != EAGAIN && errno != EINTR)) {
                close(writer);  // the end of input; or the program stopped reading
                writer = -1;
            }
        }
        if (watched[2].revents && waitpid(child, &status, 0) == child) reaped = true;
    }
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    // Collects the killed child so that no zombie stays; its status is not kept, since set_end
    // records a time-out.
    if (!reaped) waitpid(child, nullptr, 0);
    set_end(run, reaped, status);
    if (writer >= 0) close(writer);
    if (reader >= 0) close(reader);
    close(exited);
    return run;
}

}  // namespace checker
