#include "terminal/key_decoder.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "terminal/control_bytes.h"

namespace terminal {
namespace {

constexpr std::size_t longest_sequence = 32;  // anything longer is noise

// The numbers of a control sequence's parameters "n;m" (0 where absent).
struct Parameters {
    int first = 0;
    int second = 0;
    int count = 0;
};

Parameters parameters_of(std::string_view text) {
    Parameters result;
    const std::size_t separator = text.find(';');
    const std::string_view first = text.substr(0, separator);
    std::from_chars(first.data(), first.data() + first.size(), result.first);
    result.count = text.empty() ? 0 : 1;
    if (separator != std::string_view::npos) {
        const std::string_view second = text.substr(separator + 1);
        std::from_chars(second.data(), second.data() + second.size(), result.second);
        result.count = 2;
    }
    return result;
}

// The keys that end in a letter the same way after ESC [ and after ESC O.
std::uint8_t scan_of_letter(char letter) {
    switch (letter) {
        case 'A': return scan::up;
        case 'B': return scan::down;
        case 'C': return scan::right;
        case 'D': return scan::left;
        case 'H': return scan::home;
        case 'F': return scan::end;
        case 'P': return scan::f1;
        case 'Q': return scan::f1 + 1;
        case 'R': return scan::f1 + 2;
        case 'S': return scan::f1 + 3;
        default: return 0;
    }
}

// ESC [ n ~, the editing and function keys of xterm, rxvt and the Linux console.
std::uint8_t scan_of_number(int number) {
    switch (number) {
        case 1: case 7: return scan::home;
        case 2: return scan::insert;
        case 3: return scan::del;
        case 4: case 8: return scan::end;
        case 5: return scan::page_up;
        case 6: return scan::page_down;
        case 11: case 12: case 13: case 14: case 15:
            return static_cast<std::uint8_t>(scan::f1 + number - 11);
        case 17: case 18: case 19: case 20: case 21:
            return static_cast<std::uint8_t>(scan::f1 + 5 + number - 17);
        case 23: return scan::f11;
        case 24: return scan::f12;
        default: return 0;
    }
}

// Alt with a letter or digit: the scan code of that key (upper case the same).
std::uint8_t scan_of_alt(char byte) {
    // The letters' keys from a to z, as the PC keyboard numbers them.
    static constexpr std::uint8_t letter_scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                     36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                     31, 20, 22, 47, 17, 45, 21, 44};
    if (byte >= 'a' && byte <= 'z') return letter_scan[byte - 'a'];
    if (byte >= 'A' && byte <= 'Z') return letter_scan[byte - 'A'];
    if (byte >= '1' && byte <= '9') return static_cast<std::uint8_t>(120 + (byte - '1'));
    if (byte == '0') return 129;
    return 0;
}

bool is_printable(char byte) { return byte >= 0x20 && byte <= 0x7E; }

constexpr std::uint8_t shift_tab_scan = 15;
constexpr std::uint8_t ctrl_at_scan = 3;  // the PC's Ctrl-2, the typed NUL

}  // namespace

void KeyDecoder::feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) take_byte(bytes[i]);
}

void KeyDecoder::take_byte(char byte) {
    switch (state_) {
        case State::ground: return ground_byte(byte);
        case State::escape: return escape_byte(byte);
        case State::control_sequence:
        case State::single_shift: return sequence_byte(byte);
    }
}

void KeyDecoder::ground_byte(char byte) {
    if (byte == escape) {
        cut_character();
        state_ = State::escape;
        sequence_.clear();
    } else {
        plain_byte(byte);
    }
}

// The byte after ESC: a sequence begins, or it is Alt with that key.
void KeyDecoder::escape_byte(char byte) {
    if (byte == '[') {
        state_ = State::control_sequence;
    } else if (byte == 'O') {
        state_ = State::single_shift;
    } else if (is_printable(byte)) {
        state_ = State::ground;
        alt(byte);
    } else {
        // Esc followed by another key: Esc, then that key afresh.
        keys_.push_back(Key{escape, 0});
        state_ = State::ground;
        take_byte(byte);
    }
}

// A byte of ESC [ or ESC O: a parameter, or the final byte that ends it.
void KeyDecoder::sequence_byte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x40 && code <= 0x7E && !(state_ == State::control_sequence && sequence_.empty() && byte == '[')) {
        const State finished = state_;
        state_ = State::ground;
        if (finished == State::control_sequence)
            finish_control_sequence(byte);
        else
            finish_single_shift(byte);
    } else if (code >= 0x20 && code <= 0x3F && sequence_.size() < longest_sequence) {
        sequence_ += byte;
    } else if (byte == '[' && sequence_.empty()) {
        sequence_ += byte;  // ESC [ [ A: the Linux console's F1
    } else {
        // Not a sequence after all: it is dropped, the byte taken afresh.
        state_ = State::ground;
        take_byte(byte);
    }
}

// A character cut short by a plain byte gives '?' and that byte: room for both.
void KeyDecoder::plain_byte(char byte) {
    std::uint8_t decoded[2];
    const std::size_t count = utf8_.decode(&byte, 1, decoded);
    for (std::size_t i = 0; i < count; ++i) character(decoded[i]);
}

void KeyDecoder::cut_character() {
    std::uint8_t cut;
    if (utf8_.finish(&cut) == 1) character(cut);
}

void KeyDecoder::give_up_waiting() {
    if (state_ == State::ground) {
        cut_character();
        return;
    }
    const State cut = state_;
    state_ = State::ground;
    // Alt with [ or O, which begin a sequence too.
    if (sequence_.empty() && cut != State::escape) {
        alt(cut == State::control_sequence ? '[' : 'O');
        return;
    }
    keys_.push_back(Key{escape, 0});
    std::string rest;
    if (cut == State::control_sequence) rest = "[";
    if (cut == State::single_shift) rest = "O";
    rest += sequence_;
    feed(rest.data(), rest.size());
}

void KeyDecoder::finish_control_sequence(char final_byte) {
    if (!sequence_.empty() && sequence_[0] == '[') {
        if (final_byte >= 'A' && final_byte <= 'E')
            extended(static_cast<std::uint8_t>(scan::f1 + (final_byte - 'A')));
        return;
    }
    const Parameters parameters = parameters_of(sequence_);
    if (final_byte == 'R' && expecting_report_ && parameters.count == 2) {
        report_ = ReportedPosition{parameters.second, parameters.first};
        return;
    }
    if (final_byte == '~') {
        extended(scan_of_number(parameters.first));
    } else if (final_byte == 'Z') {
        extended(shift_tab_scan);
    } else {
        // Modified keys (ESC [ 1 ; 5 A) count as the key itself.
        extended(scan_of_letter(final_byte));
    }
}

void KeyDecoder::finish_single_shift(char final_byte) {
    if (final_byte == 'M') {
        character('\r');  // Enter of the keypad
        return;
    }
    extended(scan_of_letter(final_byte));
}

// Enter is CR, the terminal's input no longer turning it into LF; a LF is
// Ctrl-J and stays 10.
void KeyDecoder::character(std::uint8_t byte) {
    if (byte == erase_ && erase_ != 0)
        byte = 8;
    else if (byte == 0) {
        extended(ctrl_at_scan);
        return;
    }
    keys_.push_back(Key{byte, 0});
}

void KeyDecoder::extended(std::uint8_t scan_code) {
    if (scan_code != 0) keys_.push_back(Key{0, scan_code});  // an unknown sequence is no key
}

// Alt with any key is extended; one without a scan code of its own has 0.
void KeyDecoder::alt(char byte) { keys_.push_back(Key{0, scan_of_alt(byte)}); }

bool KeyDecoder::take(Key& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

std::optional<ReportedPosition> KeyDecoder::take_position_report() {
    return std::exchange(report_, std::nullopt);
}

void KeyDecoder::clear() {
    keys_.clear();
    state_ = State::ground;
    sequence_.clear();
    utf8_ = Utf8Decoder{};
}

}  // namespace terminal
