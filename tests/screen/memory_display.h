#pragma once
// A display in memory: a size, a start cursor and attribute, keys fed from
// a list, and a record of what was shown, rung and asked for.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/display.h"
#include "screen/grid.h"

namespace screen {

// One entry of the key list: a key, or the break key.
struct FedKey {
    Key key;
    bool is_break = false;
};

inline FedKey key_of(std::uint8_t code) { return {Key{code, 0}, false}; }
inline FedKey extended_key(std::uint8_t scan) { return {Key{0, scan}, false}; }
inline constexpr FedKey break_key{Key{0, 0}, true};

// What read_key meets when the list is used up, unless told otherwise.
struct KeysRunOut : std::runtime_error {
    KeysRunOut() : std::runtime_error("the display has no more keys") {}
};

class MemoryDisplay : public Display {
public:
    MemoryDisplay(int columns, int rows, Position start_cursor = {1, 1},
                  std::uint8_t start_attribute = 0x07);

    void feed(FedKey key) { keys_.push_back(key); }
    // Every byte a key.
    void feed_text(std::string_view bytes);
    // The break key, pressed at once (as while the program writes).
    void press_break() { break_pressed_ = true; }
    // What read_key does when no key is left; by default throws KeysRunOut.
    void when_keys_run_out(std::function<void()> action) { keys_run_out_ = std::move(action); }

    // What has been shown.
    const Cell& cell(int column, int row) const;
    // `count` characters of `row` from `column`.
    std::string text(int column, int row, int count) const;
    Position cursor() const { return cursor_; }
    // Memory shows every change at once, as the PC's video memory did:
    // shows() counts the operations that changed the picture, full_shows()
    // the times everything had to be shown (each wait for a key, the end).
    int shows() const { return shows_; }
    int full_shows() const { return full_shows_; }
    // The waits for a key that began before everything was shown.
    int waits_before_full_show() const { return waits_before_full_show_; }
    // Whether everything has been shown since the last change.
    bool all_shown() const { return all_shown_; }
    int bells() const { return bells_; }
    std::size_t keys_left() const { return keys_.size(); }
    int discards() const { return discards_; }

    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    Position start_cursor() const override { return start_cursor_; }
    std::uint8_t start_attribute() const override { return start_attribute_; }
    void changed(Grid& grid, Position cursor) override;
    void show(Grid& grid, Position cursor) override;
    void bell() override { ++bells_; }
    std::optional<Key> read_key() override;
    void discard_keys() override;
    bool break_pressed() override { return break_pressed_; }

private:
    int columns_;
    int rows_;
    Position start_cursor_;
    std::uint8_t start_attribute_;
    std::vector<Cell> cells_;
    Position cursor_;
    std::deque<FedKey> keys_;
    std::function<void()> keys_run_out_;
    bool break_pressed_ = false;
    void take(Grid& grid, Position cursor);

    int shows_ = 0;
    int full_shows_ = 0;
    bool all_shown_ = true;
    int waits_before_full_show_ = 0;
    int bells_ = 0;
    int discards_ = 0;
};

}  // namespace screen
