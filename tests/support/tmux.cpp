/*
 * Runs a program in a pane of a tmux server of its own and drives it mostly through tmux commands:
 * keys go in with send-keys, and state comes back with display-message and capture-pane.
 * parse_capture turns the captured text into a grid of cells, each with its glyph and the colours
 * in force at that point. The waiting methods poll, since a command tells only of the moment it
 * runs. The shell around the program leaves the terminal's settings in the scratch directory,
 * which the destructor deletes, so they must be read while the session lives.
 */
#include "tests/support/tmux.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

namespace testing_support {
namespace {

constexpr char tmux_program[] = "/usr/bin/tmux";

// 20 milliseconds between two looks, as each look starts a tmux process.
void pause_briefly() { usleep(20000); }

// Counts the bytes that are not continuation bytes (10xxxxxx), which gives the code points: "é" is
// C3 A9 and counts as 1.
std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    return count;
}

// Splits at semicolons: "38;5;12" gives 38, 5, 12. An empty part gives 0, so the text of a bare
// ESC [ m yields one 0, which apply_sgr takes as a reset.
std::vector<int> parameters_of(std::string_view text) {
    std::vector<int> parameters;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string_view part = text.substr(start, end - start);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        parameters.push_back(value);
        if (end == std::string_view::npos) return parameters;
        start = end + 1;
    }
}

// Changes only what the sequence names; the rest of the pen stays as earlier sequences left it.
// Bright colours land on 8 to 15: 94 gives 94 - 90 + 8 = 12.
void apply_sgr(std::string_view text, ScreenCell& pen) {
    const std::vector<int> parameters = parameters_of(text);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int p = parameters[i];
        if (p == 0) pen = ScreenCell{};
        else if (p == 5) pen.blink = true;
        else if (p == 25) pen.blink = false;
        else if (p >= 30 && p <= 37) pen.foreground = p - 30;
        else if (p >= 90 && p <= 97) pen.foreground = p - 90 + 8;
        else if (p == 39) pen.foreground = -1;
        else if (p >= 40 && p <= 47) pen.background = p - 40;
        else if (p >= 100 && p <= 107) pen.background = p - 100 + 8;
        else if (p == 49) pen.background = -1;
        else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
            (p == 38 ? pen.foreground : pen.background) = parameters[i + 2];
            // Steps over the 5 and the colour number, which would otherwise be taken as codes
            // themselves, the 5 as blink.
            i += 2;
        }
    }
}

}  // namespace

// Stops at the row's last cell, so the result may hold fewer than `count` glyphs. A row outside
// the screen throws, by way of at().
std::string TmuxScreen::text(int column, int row, int count) const {
    std::string result;
    for (int i = 0; i < count && column + i <= columns(row); ++i) result += cell(column + i, row).glyph;
    return result;
}

std::string TmuxScreen::row_text(int row) const { return text(1, row, columns(row)); }

TmuxScreen parse_capture(std::string_view captured) {
    std::vector<std::vector<ScreenCell>> rows(1);
    // Declared outside the loop and not reset at a newline, so colours carry over from one row to
    // the next.
    ScreenCell pen;
    for (std::size_t i = 0; i < captured.size();) {
        const char byte = captured[i];
        if (byte == '\n') {
            rows.emplace_back();
            ++i;
        } else if (byte == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            // The first of these letters ends the sequence. Sequences other than 'm' are skipped,
            // and one cut off at the end of the text ends the parse.
            const std::size_t end = captured.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
            if (end == std::string_view::npos) break;
            if (captured[end] == 'm') apply_sgr(captured.substr(i + 2, end - i - 2), pen);
            i = end + 1;
        } else {
            std::size_t length = 1;
            // Takes the continuation bytes along with their lead byte, so one code point fills one
            // cell.
            while (i + length < captured.size() &&
                   (static_cast<unsigned char>(captured[i + length]) & 0xC0) == 0x80)
                ++length;
            ScreenCell cell = pen;
            cell.glyph = std::string(captured.substr(i, length));
            rows.back().push_back(cell);
            i += length;
        }
    }
    // A newline after the last row opens one more, empty row, which is no row of the screen.
    if (rows.back().empty()) rows.pop_back();
    return TmuxScreen(std::move(rows));
}

TmuxSession::TmuxSession(std::string_view program, int columns, int rows) {
    static int sessions = 0;
    // The process number keeps test programs running side by side apart, the counter the sessions
    // within one of them.
    server_ = "screen-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    char directory[] = "/tmp/tmux-test-XXXXXX";
    if (mkdtemp(directory) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = directory;
    // A tmux command run from inside a pane would otherwise be refused.
    unsetenv("TMUX");

    const std::string config = directory_ + "/tmux.conf";
    std::ofstream(config) << "set -g remain-on-exit on\n"
                             "set -g remain-on-exit-format ''\n"  // no line that scrolls the screen
                             "set -g status off\n";
    // A shell around the program notes the terminal's settings before and
    // after it (tmux closes a pane's terminal when its process ends) and
    // passes its exit code on. The program runs as its job, so that a stop
    // stops it, and the interrupt key reaches the program alone.
    const std::string command = "stty -a >" + directory_ + "/settings-before 2>&1; trap : INT; " +
                                TESTS_AS_JOB + std::string(" ") + program_path(program) +
                                "; status=$?; stty -a >" + directory_ +
                                "/settings-after 2>&1; exit $status";
    // The first command for this server name starts the server, which is when the configuration is
    // read; -d keeps the client from needing a terminal.
    tmux({"-f", config, "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows),
          command});
}

TmuxSession::~TmuxSession() {
    // Asked before the kill, as no server is left to answer afterwards.
    const std::string socket = pane_value("#{socket_path}");
    tmux({"kill-server"});
    if (!socket.empty()) std::filesystem::remove(socket);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
    ProcessOptions options;
    // -L picks this session's server, so other tmux servers of the user are left alone; -u has the
    // client treat its output as UTF-8.
    options.arguments = {"-u", "-L", server_};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    return run_program(tmux_program, options).output;
}

std::string TmuxSession::pane_value(std::string_view format) const {
    std::string value = tmux({"display-message", "-p", std::string(format)});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

void TmuxSession::press(std::string_view key_name) { tmux({"send-keys", std::string(key_name)}); }

// With -l the text is not looked up as a key name: "Enter" types five letters here, while press
// sends the key.
void TmuxSession::type(std::string_view text) { tmux({"send-keys", "-l", std::string(text)}); }

void TmuxSession::send_bytes(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-H"};
    for (const char byte : bytes) {
        char hex[3];
        // The cast keeps a byte from 0x80 up from being widened as a negative number: 0xE9 has to
        // become "e9".
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
        arguments.emplace_back(hex);
    }
    tmux(arguments);
}

TmuxScreen TmuxSession::screen() const { return parse_capture(tmux({"capture-pane", "-p", "-e", "-N"})); }

bool TmuxSession::wait_for_text(int column, int row, std::string_view text, int timeout_ms) const {
    const long long deadline = now_ms() + timeout_ms;
    const int count = static_cast<int>(utf8_length(text));
    for (;;) {
        const TmuxScreen shown = screen();
        // The row is checked first because text() throws for one the capture does not hold. The
        // screen is looked at before the clock, so there is at least one look.
        if (row <= shown.rows() && shown.text(column, row, count) == text) return true;
        if (now_ms() > deadline) return false;
        pause_briefly();
    }
}

// tmux counts the cursor's place from 0, the screen's cells count from 1.
int TmuxSession::cursor_column() const { return std::stoi(pane_value("#{cursor_x}")) + 1; }

int TmuxSession::cursor_row() const { return std::stoi(pane_value("#{cursor_y}")) + 1; }

int TmuxSession::program_pid() const {
    // The pane's process is the shell, its one child the job's parent, and
    // the program that one's child.
    int process = std::stoi(pane_value("#{pane_pid}"));
    for (int generation = 0; generation < 2 && process > 0; ++generation) {
        const std::string name = std::to_string(process);
        std::ifstream children("/proc/" + name + "/task/" + name + "/children");
        // Cleared before the read, so a process without children gives 0 and ends the loop.
        process = 0;
        children >> process;
    }
    return process;
}

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::write_to_terminal(std::string_view bytes) const {
    // Written to the pane's terminal device, the bytes reach tmux just as the program's own output
    // does.
    std::ofstream(pane_value("#{pane_tty}"), std::ios::binary) << bytes;
}

bool TmuxSession::cursor_shown() const { return pane_value("#{cursor_flag}") == "1"; }

int TmuxSession::wait_exit(int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    const pid_t server = std::stoi(pane_value("#{pid}"));
    for (;;) {
        std::istringstream state(pane_value("#{pane_dead} #{pane_dead_status}"));
        int dead = 0, status = -1;
        // A status still missing from the answer leaves -1 in place, and the loop looks again.
        state >> dead >> status;
        // The pane may be marked dead (its terminal closed) a moment before
        // the status is collected.
        if (dead == 1 && status >= 0) return status;
        if (now_ms() > deadline) return -1;
        // tmux at times misses its child's end until it is told again; being
        // told when nothing has ended costs it one look.
        kill(server, SIGCHLD);
        pause_briefly();
    }
}

namespace {

// A file that does not exist gives an empty string.
std::string contents_of(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string TmuxSession::settings_before() const { return contents_of(directory_ + "/settings-before"); }

// The shell writes this file after the program's end and before its own, so it is complete once
// wait_exit has returned a status.
std::string TmuxSession::settings_after() const { return contents_of(directory_ + "/settings-after"); }

}  // namespace testing_support
