#pragma once
// Runs a built program alone in a pane of a private tmux server, types keys
// into it and reads the screen back cell by cell with its colours.
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A colour as tmux reports it: 0 to 7, 8 to 15 for the bright ones
// (ANSI order: 1 red, 4 blue), -1 for the terminal's default.
struct ScreenCell {
    std::string glyph;  // UTF-8
    int foreground = -1;
    int background = -1;
    bool blink = false;
};

class TmuxScreen {
public:
    explicit TmuxScreen(std::vector<std::vector<ScreenCell>> rows) : rows_(std::move(rows)) {}

    // Columns and rows count from 1.
    const ScreenCell& cell(int column, int row) const { return rows_.at(row - 1).at(column - 1); }
    // The glyphs of `count` cells from `column` on, as UTF-8.
    std::string text(int column, int row, int count) const;
    std::string row_text(int row) const;
    int rows() const { return static_cast<int>(rows_.size()); }
    int columns(int row) const { return static_cast<int>(rows_.at(row - 1).size()); }

private:
    std::vector<std::vector<ScreenCell>> rows_;
};

// The cells of `capture-pane -p -e -N`: SGR sequences carried from cell to cell.
TmuxScreen parse_capture(std::string_view captured);

class TmuxSession {
public:
    // Starts `program` (a name in build/bin, or a path) in a pane of
    // `columns` by `rows`, with no status line; the pane stays once it ends.
    explicit TmuxSession(std::string_view program, int columns = 80, int rows = 25);
    ~TmuxSession();  // stops the server
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by tmux's names: "Enter", "C-c", "Escape", "BSpace".
    void press(std::string_view key_name);
    // Literal text, UTF-8.
    void type(std::string_view text);
    // Bytes as they are, also ones that are no UTF-8.
    void send_bytes(std::string_view bytes);

    TmuxScreen screen() const;
    // Waits until `text` shows at `column`, `row`; false when the time is up.
    bool wait_for_text(int column, int row, std::string_view text, int timeout_ms = 10000) const;
    // The cursor, from 1.
    int cursor_column() const;
    int cursor_row() const;

    // The program's process (not the shell's around it), 0 when it has none.
    int program_pid() const;
    // Gives the window a new size, as a user dragging its edge does.
    void resize(int columns, int rows);
    // Writes to the pane's terminal from outside the program, as a shell
    // does while the program is stopped.
    void write_to_terminal(std::string_view bytes) const;
    bool cursor_shown() const;

    // Waits for the program's end; its exit code (128 + the number of a
    // signal that ended it), or -1 when the time is up.
    int wait_exit(int timeout_ms = 10000);

    // `stty -a` of the pane's terminal as the program found it, and as it
    // left it (once it has ended).
    std::string settings_before() const;
    std::string settings_after() const;

private:
    std::string tmux(const std::vector<std::string>& arguments) const;
    std::string pane_value(std::string_view format) const;

    std::string server_;
    std::string directory_;  // a private scratch directory
};

}  // namespace testing_support
