/*
 * Operations only note the grid, cursor and time until a change is old enough; send then renders
 * and writes the difference.
 */
#include "screen/update_sender.h"

namespace screen {

void UpdateSender::operation_done(Grid& grid, Position cursor) {
    grid_ = &grid;
    cursor_ = cursor;
    const std::int64_t now = clock_();
    // A change at 100 ms starts the hold; an operation at 119 waits, one at 120 sends.
    if (!oldest_unsent_)
        oldest_unsent_ = now;
    else if (now - *oldest_unsent_ >= longest_hold_ms)
        send(grid, cursor);
}

void UpdateSender::send(Grid& grid, Position cursor) {
    grid_ = &grid;
    cursor_ = cursor;
    oldest_unsent_.reset();
    batch_.clear();
    renderer_.render(grid, cursor, batch_);
    if (bell_) batch_ += '\a';
    bell_ = false;
    grid.mark_shown();
    if (!batch_.empty()) write_(batch_);
}

void UpdateSender::repaint() {
    forget_shown();
    if (grid_ != nullptr) send(*grid_, cursor_);
}

}  // namespace screen
