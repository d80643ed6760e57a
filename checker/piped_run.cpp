/*
 * Runs one program with its input and output on pipes and gathers what it writes. After the start
 * a single poll loop feeds the input, reads the output and follows the keeper's report, so neither
 * side can block the other. The limits are the keeper's to enforce, except the output's size,
 * which is watched here.
 */
#include "checker/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "checker/process_start.h"

namespace checker {

Run run_piped(const std::string& program, std::string_view input, const Limits& limits) {
    Run run;
    int in[2], out[2];
    // Close-on-exec keeps these ends out of programs started by other threads; a stray copy of a
    // write end would hold back the end of file.
    if (pipe2(in, O_CLOEXEC) != 0) return run;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return run;
    }
    Started started = start_process(program, limits, in[0], out[1], false);
    // The checker's own copies must go, or reading the output would never reach its end.
    close(in[0]);
    close(out[1]);
    if (started.keeper < 0) {
        close(in[1]), close(out[0]);
        return run;
    }
    // A blocking write of a long input could wait on a program that is itself waiting for its
    // output to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    // With no input the pipe is closed at once, so the program meets the end of input; poll skips
    // a negative descriptor.
    int writer = input.empty() ? (close(in[1]), -1) : in[1];
    int reader = out[0];
    bool reporting = true;
    Report report;
    std::size_t sent = 0;
    // The run ends when the keeper has reported its end (everything of the
    // program ended) and the output is read.
    while (reporting || reader >= 0) {
        pollfd watched[3] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}, {reporting ? started.report : -1, POLLIN, 0}};
        if (poll(watched, 3, -1) < 0 && errno != EINTR) break;
        if (watched[0].revents) {
            char chunk[65536];
            const ssize_t got = read(reader, chunk, sizeof chunk);
            if (got > 0) {
                run.output.append(chunk, static_cast<std::size_t>(got));
                // Output of exactly output_limit bytes is still allowed. After the stop the loop
                // goes on, cutting any later chunk, until the report and the output end.
                if (run.output.size() > output_limit) {
                    run.output.resize(output_limit);
                    stop_run(started.keeper);
                }
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                close(reader);
                reader = -1;
            }
        }
        if (watched[1].revents) {
            const ssize_t put = write(writer, input.data() + sent, input.size() - sent);
            if (put > 0) sent += static_cast<std::size_t>(put);
            if (sent == input.size() || (put < 0 && errno != EAGAIN && errno != EINTR)) {
                close(writer);  // the end of input; or the program stopped reading
                writer = -1;
            }
        }
        if (watched[2].revents && !report.take(started.report)) reporting = false;
    }
    report.end_of(run);
    if (writer >= 0) close(writer);
    reap(started);
    return run;
}

}  // namespace checker
