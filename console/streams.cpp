#include "console/streams.h"

#include <cstring>

#include "console/run_time_errors.h"
#include "terminal/control_bytes.h"
#include "terminal/handles.h"
#include "terminal/interrupt.h"

namespace console {

std::uint16_t io_result = 0;

namespace detail {

bool interrupt_seen = false;
OutputStream output;
InputStream input;

namespace {

// Items are separated by the blank and every byte below it.
constexpr std::uint8_t blank = ' ';

// The start of every console program, before its first statement.
[[gnu::constructor]] void start_console() {
    output.open_standard_output();
    input.open_standard_input();
    terminal::ignore_write_failure_signals();
    terminal::hold_interrupt();
}

}  // namespace

void OutputStream::open_standard_output() {
    device_ = terminal::is_character_device(terminal::standard_output);
    utf8_ = terminal::is_terminal(terminal::standard_output);
}

void OutputStream::bind(void (*write)(const std::uint8_t*, std::size_t), void (*end)()) {
    bound_write_ = write;
    bound_end_ = end;
    device_ = true;
    utf8_ = false;
}

void OutputStream::put(const std::uint8_t* bytes, std::size_t count) {
    if (closed_) return;
    while (count > 0) {
        const std::size_t room = stream_buffer_size - count_;
        const std::size_t part = count < room ? count : room;
        std::memcpy(buffer_ + count_, bytes, part);
        count_ += part;
        bytes += part;
        count -= part;
        if (count_ == stream_buffer_size) flush();
    }
}

void OutputStream::end_operation() {
    if (device_) flush();
}

void OutputStream::flush() {
    if (count_ == 0) return;
    const std::size_t count = count_;
    count_ = 0;
    // After a failed write nothing more goes out: the program is about to stop.
    if (!failed_) failed_ = !pass(buffer_, count, true);
}

void OutputStream::flush_unchecked() {
    const std::size_t count = count_;
    count_ = 0;
    if (count > 0 && !failed_) pass(buffer_, count, false);
}

void OutputStream::hand_over() {
    if (bound_end_ != nullptr) bound_end_();
}

void OutputStream::close() {
    if (closed_) return;
    hand_over();
    closed_ = true;
}

bool OutputStream::pass(const std::uint8_t* bytes, std::size_t count, bool waiting) {
    if (bound_write_ != nullptr) {
        bound_write_(bytes, count);
        return true;
    }
    char converted[3 * stream_buffer_size];
    const void* out = bytes;
    if (utf8_) {
        count = terminal::cp866_to_utf8(bytes, count, converted);
        out = converted;
    }
    if (!waiting) {
        terminal::write_all(terminal::standard_output, out, count);
        return true;
    }
    const terminal::Transfer transfer = terminal::write_bytes(terminal::standard_output, out, count);
    switch (transfer.outcome) {
        case terminal::Wait::interrupted:
            // The key ends the program as end_program does: these bytes still go out.
            terminal::write_all(terminal::standard_output, static_cast<const char*>(out) + transfer.count,
                                count - transfer.count);
            interrupt_seen = true;
            return false;
        case terminal::Wait::failed:
            io_result = static_cast<std::uint16_t>(transfer.error);
            return false;
        case terminal::Wait::ready:
        // A write has no time limit, and no repaint ends it.
        case terminal::Wait::timed_out:
        case terminal::Wait::repaint_due: break;
    }
    // A device takes what it takes; a file or pipe that stores less is full.
    if (!device_ && transfer.count < count) {
        io_result = disk_write_error;
        return false;
    }
    return true;
}

void InputStream::open_standard_input() { utf8_ = terminal::is_terminal(terminal::standard_input); }

void InputStream::bind(std::size_t (*read_line)(std::uint8_t*, std::size_t, std::size_t)) {
    bound_read_line_ = read_line;
    utf8_ = false;
}

int InputStream::peek() {
    if (position_ == count_) refill();
    if (position_ == count_) return end_of_input;
    return buffer_[position_];
}

void InputStream::take() {
    last_taken_cr_ = false;
    ++position_;
}

std::size_t InputStream::take_item(std::uint8_t* item, std::size_t max, std::uint8_t mark) {
    // The blanks and control bytes before the item, a buffer at a time.
    for (;;) {
        if (position_ == count_) refill();
        if (position_ == count_) return 0;
        std::size_t position = position_;
        while (position < count_ && buffer_[position] <= blank && buffer_[position] != mark) ++position;
        if (position != position_) last_taken_cr_ = false;
        position_ = position;
        if (position < count_) break;
    }
    std::size_t length = 0;
    while (length < max) {
        if (position_ == count_) refill();
        std::size_t position = position_;
        const std::size_t end = count_ - position < max - length ? count_ : position + (max - length);
        while (position < end && buffer_[position] > blank) item[length++] = buffer_[position++];
        if (position != position_) last_taken_cr_ = false;
        const bool run_ended = position < count_ || position == position_;
        position_ = position;
        if (run_ended) break;
    }
    return length;
}

void InputStream::refill() {
    if (bound_read_line_ != nullptr) {
        count_ = bound_read_line_(buffer_, stream_buffer_size, position_);
        position_ = 0;
        return;
    }
    position_ = 0;
    if (spill_count_ == 0) spill_count_ = read_normalized(spill_);
    count_ = spill_count_ < stream_buffer_size ? spill_count_ : stream_buffer_size;
    std::memcpy(buffer_, spill_, count_);
    std::memmove(spill_, spill_ + count_, spill_count_ - count_);
    spill_count_ -= count_;
}

// One read from standard input, decoded from UTF-8 on a terminal, and with
// every LF that has no CR before it made into CR LF. Returns the bytes.
std::size_t InputStream::read_normalized(std::uint8_t* into) {
    std::uint8_t raw[stream_buffer_size];
    std::uint8_t decoded[stream_buffer_size + 1];
    const std::uint8_t* bytes = raw;
    std::size_t count = 0;
    // After the interrupt key only the operation's check is left: no more waits.
    if (interrupt_seen) return 0;
    do {
        if (end_after_cut_) {
            end_after_cut_ = false;
            return 0;
        }
        const terminal::Transfer transfer =
            terminal::read_bytes_in_one_call(terminal::standard_input, raw, stream_buffer_size);
        switch (transfer.outcome) {
            case terminal::Wait::interrupted:
                interrupt_seen = true;
                return 0;
            case terminal::Wait::failed:
                io_result = static_cast<std::uint16_t>(transfer.error);
                return 0;
            // Not the end of input: the refill has no time limit, and only a
            // screen's wait for a key gets a repaint; it reads again.
            case terminal::Wait::timed_out:
            case terminal::Wait::repaint_due: continue;
            case terminal::Wait::ready: break;
        }
        count = transfer.count;
        if (count == 0) {
            // A character cut short by the end gives its '?' first.
            count = decoder_.finish(decoded);
            if (count == 0) return 0;
            end_after_cut_ = true;
            bytes = decoded;
        } else if (utf8_) {
            // A read that ends inside a character waits for the rest of it.
            count = decoder_.decode(reinterpret_cast<const char*>(raw), count, decoded);
            bytes = decoded;
        }
    } while (count == 0);
    // Most reads hold no LF: they are kept as they came.
    if (std::memchr(bytes, terminal::line_feed, count) == nullptr) {
        std::memcpy(into, bytes, count);
        previous_read_ended_cr_ = bytes[count - 1] == terminal::carriage_return;
        return count;
    }
    std::size_t stored = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == terminal::line_feed && !previous_read_ended_cr_)
            into[stored++] = terminal::carriage_return;
        into[stored++] = bytes[i];
        previous_read_ended_cr_ = bytes[i] == terminal::carriage_return;
    }
    return stored;
}

}  // namespace detail
}  // namespace console
