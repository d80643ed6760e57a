// Bytes typed on a terminal, as the key decoder takes them: the first byte
// is the terminal's erase character, the second where a pause cuts the rest
// in two. Whatever came, every byte gives at most one key, a key is a
// character or an extended key the PC keyboard has, and after a pause the
// decoder starts afresh: the two parts decode as they do alone, and a cursor
// report that follows is taken as the report.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "terminal/key_decoder.h"

namespace {

using terminal::Key;
using terminal::KeyDecoder;

// The scan codes a decoded extended key may have.
bool pc_scan_code(std::uint8_t scan) {
    namespace s = terminal::scan;
    constexpr std::uint8_t ctrl_at = 3, shift_tab = 15;
    constexpr std::uint8_t alt_letters_first = 16, alt_letters_last = 50;  // Alt-Q to Alt-M
    constexpr std::uint8_t alt_digits_first = 120, alt_digits_last = 129;  // Alt-1 to Alt-0
    if (scan == 0 || scan == ctrl_at || scan == shift_tab) return true;
    if (scan >= alt_letters_first && scan <= alt_letters_last) return true;
    if (scan >= alt_digits_first && scan <= alt_digits_last) return true;
    if (scan >= s::f1 && scan < s::f1 + 10) return true;
    for (const std::uint8_t key : {s::home, s::up, s::page_up, s::left, s::right, s::end, s::down,
                                   s::page_down, s::insert, s::del, s::f11, s::f12})
        if (scan == key) return true;
    return false;
}

// The keys of `bytes` typed after a pause, with the pause after them.
std::vector<Key> keys_of(KeyDecoder& decoder, const std::string& bytes) {
    decoder.feed(bytes.data(), bytes.size());
    decoder.give_up_waiting();
    require(!decoder.awaiting_more());
    std::vector<Key> keys;
    for (Key key; decoder.take(key);) {
        require(key.code == 0 ? pc_scan_code(key.scan) : key.scan == 0);
        keys.push_back(key);
    }
    require(keys.size() <= bytes.size());
    return keys;
}

bool same(const std::vector<Key>& a, const std::vector<Key>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].scan != b[i].scan) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t erase = data[0];
    const std::string typed(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t cut = typed.empty() ? 0 : data[1] % (typed.size() + 1);
    const std::string first = typed.substr(0, cut), second = typed.substr(cut);

    KeyDecoder decoder(erase);
    decoder.expect_position_report(true);
    std::vector<Key> keys = keys_of(decoder, first);
    const std::vector<Key> keys_after = keys_of(decoder, second);
    keys.insert(keys.end(), keys_after.begin(), keys_after.end());

    KeyDecoder first_alone(erase), second_alone(erase);
    first_alone.expect_position_report(true);
    second_alone.expect_position_report(true);
    std::vector<Key> apart = keys_of(first_alone, first);
    const std::vector<Key> second_apart = keys_of(second_alone, second);
    apart.insert(apart.end(), second_apart.begin(), second_apart.end());
    require(same(keys, apart));

    (void)decoder.take_position_report();  // one the typed bytes held
    const std::string report = "\x1b[12;34R";
    require(keys_of(decoder, report).empty());
    const auto position = decoder.take_position_report();
    require(position && position->row == 12 && position->column == 34);

    decoder.feed(typed.data(), typed.size());
    decoder.clear();
    Key key;
    require(!decoder.awaiting_more() && !decoder.take(key));
    return 0;
}
