#pragma once
// The bytes a terminal sends for its keys, made into PC keys: UTF-8 into
// code page 866, escape sequences of the cursor, editing and function keys
// into 0 and the PC scan code, Alt with a key (Esc and the key's byte) into
// 0 and that key's scan code, the erase character into 8.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "terminal/cp866.h"
#include "terminal/key.h"

namespace terminal {

// The PC scan codes of the extended keys that terminals send as sequences.
namespace scan {
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77;
inline constexpr std::uint8_t end = 79, down = 80, page_down = 81, insert = 82, del = 83;
inline constexpr std::uint8_t f11 = 133, f12 = 134;
}  // namespace scan

// Where the terminal reports its cursor, from 1.
struct ReportedPosition {
    int column = 1;
    int row = 1;
};

class KeyDecoder {
public:
    explicit KeyDecoder(std::uint8_t erase_character) : erase_(erase_character) {}

    // Decodes the bytes that came; a sequence or a character cut between
    // two calls is finished by the next.
    void feed(const char* bytes, std::size_t count);

    // Whether an escape sequence or a UTF-8 character has begun and waits
    // for its next byte.
    bool awaiting_more() const { return state_ != State::ground || utf8_.midway(); }

    // No further byte came in time: a lone Esc is the Esc key (27), a
    // sequence cut short gives its bytes as keys, a character cut short '?'.
    void give_up_waiting();

    // The next decoded key, if there is one.
    bool take(Key& key);

    // The terminal's answer to a cursor position query (ESC [ 6 n), taken
    // from among the keys while `expect_position_report` is on.
    void expect_position_report(bool on) { expecting_report_ = on; }
    std::optional<ReportedPosition> take_position_report();

    // Forgets every key decoded and every sequence begun.
    void clear();

private:
    enum class State { ground, escape, control_sequence, single_shift };

    // One byte in each state.
    void take_byte(char byte);
    void ground_byte(char byte);
    void escape_byte(char byte);
    void sequence_byte(char byte);

    void plain_byte(char byte);
    void cut_character();
    void character(std::uint8_t byte);
    void finish_control_sequence(char final_byte);
    void finish_single_shift(char final_byte);
    void extended(std::uint8_t scan_code);
    void alt(char byte);

    std::uint8_t erase_;
    State state_ = State::ground;
    std::string sequence_;  // the bytes after ESC of the sequence begun
    Utf8Decoder utf8_;
    std::deque<Key> keys_;
    bool expecting_report_ = false;
    std::optional<ReportedPosition> report_;
};

}  // namespace terminal
