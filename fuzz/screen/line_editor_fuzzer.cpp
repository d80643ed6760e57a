// Any keys typed into the screen's line editor, line after line, over a
// previous line to recall: the first byte is how much of it the console had
// taken, the second its length, then its bytes; the rest are keys (0 and a
// scan code for an extended key), ended by an Enter. Each line ends with
// CR LF, holds no control byte and at most 126 characters, and the screen
// shows exactly it (a row wider than any line: nothing wraps); a line typed
// without editing keys is what was typed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "screen/line_editor.h"
#include "tests/screen/memory_display.h"
#include "terminal/control_bytes.h"

namespace {

using screen::FedKey;

constexpr std::size_t buffer_size = 128;  // the console's input buffer
constexpr std::size_t longest_line = buffer_size - 2;
constexpr int columns = 130;

bool is_character(const FedKey& key) { return key.key.code >= 32; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t consumed = data[0] % (buffer_size + 1);
    const std::size_t previous = std::min<std::size_t>(data[1] % buffer_size, size - 2);
    std::uint8_t buffer[buffer_size]{};
    std::copy(data + 2, data + 2 + previous, buffer);

    std::vector<FedKey> keys;
    for (std::size_t i = 2 + previous; i < size; ++i) {
        if (data[i] == 0 && i + 1 < size) keys.push_back(screen::extended_key(data[++i]));
        else keys.push_back(screen::key_of(data[i]));
    }
    keys.push_back(screen::key_of(terminal::carriage_return));

    screen::MemoryDisplay display(columns, 3);
    for (const FedKey& key : keys) display.feed(key);
    screen::detail::ScreenModel model(display);
    auto line_start = keys.begin();
    while (display.keys_left() > 0) {
        model.clear_window();
        const std::size_t length = screen::detail::edit_line(model, buffer, buffer_size, consumed);
        require(length >= 2 && length - 2 <= longest_line);
        require(buffer[length - 2] == terminal::carriage_return && buffer[length - 1] == terminal::line_feed);
        const std::string line(reinterpret_cast<const char*>(buffer), length - 2);
        require(std::all_of(line.begin(), line.end(), [](char byte) { return static_cast<std::uint8_t>(byte) >= 32; }));
        model.show_all();
        require(display.text(1, 1, columns) == line + std::string(columns - line.size(), ' '));
        require(display.cursor().column == 1 && display.cursor().row == 2);

        const auto line_end = std::find_if(line_start, keys.end(), [](const FedKey& key) {
            return key.key.code == terminal::carriage_return;
        });
        if (std::all_of(line_start, line_end, is_character)) {
            std::string typed;
            for (auto key = line_start; key != line_end && typed.size() < longest_line; ++key)
                typed += static_cast<char>(key->key.code);
            require(line == typed);
        }
        line_start = line_end + 1;
        consumed = length;
    }
    return 0;
}
