#pragma once
// The console's two 128-byte streams, shared by its operations.
#include <cstddef>
#include <cstdint>

#include "terminal/cp866.h"

namespace console {

// The number of the first failed input or output operation not yet
// reported; 0 for none. Its report ends the program (console/ending.h).
extern std::uint16_t io_result;

namespace detail {

// The interrupt key came during a read or write of the streams; like
// io_result, reported by the check that ends the operation.
extern bool interrupt_seen;

inline constexpr std::size_t stream_buffer_size = 128;

class OutputStream {
public:
    void open_standard_output();
    void bind(void (*write)(const std::uint8_t*, std::size_t), void (*end)());
    bool bound() const { return bound_write_ != nullptr; }

    // Appends; a full buffer is passed on at once.
    void put(const std::uint8_t* bytes, std::size_t count);
    void put(std::uint8_t byte) { put(&byte, 1); }

    // What every write operation does last, before its check: a device
    // sees its bytes now.
    void end_operation();

    // Passes the waiting bytes on; a failure sets io_result. After a
    // failure, or the interrupt key during a write, nothing more goes out.
    void flush();

    // The last flush of an ending program, which must not wait: its errors
    // are not reported.
    void flush_unchecked();

    // After the last flush of a program's end: a bound end gets its call,
    // which shows what it holds; more may follow (a destructor's writes).
    void hand_over();

    // The same, and nothing more goes out: the stream has ended.
    void close();

private:
    bool pass(const std::uint8_t* bytes, std::size_t count, bool waiting);

    std::uint8_t buffer_[stream_buffer_size]{};
    std::size_t count_ = 0;
    bool device_ = false;
    bool utf8_ = false;  // a terminal: bytes 128 to 255 go out as UTF-8
    bool failed_ = false;
    bool closed_ = false;
    void (*bound_write_)(const std::uint8_t*, std::size_t) = nullptr;
    void (*bound_end_)() = nullptr;
};

// End of input, as peek reports it.
inline constexpr int end_of_input = -1;

class InputStream {
public:
    void open_standard_input();
    void bind(std::size_t (*read_line)(std::uint8_t*, std::size_t, std::size_t));

    // The next unconsumed byte, refilling when needed; end_of_input when
    // the input has ended (asked again at the next need).
    int peek();
    void take();

    // Skips the bytes 0 to 32 but `mark`, then takes the bytes above 32
    // that follow, at most `max` of them, into `item`; returns how many
    // (0 when the input ends or `mark` comes first). It scans the buffer
    // itself, refilling only when it runs out, and never after the last
    // byte an item may have.
    std::size_t take_item(std::uint8_t* item, std::size_t max, std::uint8_t mark);

    // read_char took a line's CR, so the line has ended but for its LF;
    // any later take clears it.
    void note_line_end_taken() { last_taken_cr_ = true; }
    bool line_end_taken() const { return last_taken_cr_; }

private:
    void refill();
    std::size_t read_normalized(std::uint8_t* into);

    std::uint8_t buffer_[stream_buffer_size]{};
    std::size_t position_ = 0;
    std::size_t count_ = 0;
    bool last_taken_cr_ = false;
    bool utf8_ = false;  // a terminal: typed UTF-8 becomes code page 866
    bool previous_read_ended_cr_ = false;
    bool end_after_cut_ = false;  // the end of input came after a cut character
    // Bytes of a refill that did not fit, given out by the next refill.
    // A read may decode to one byte more than it took, and each LF may gain a CR.
    std::uint8_t spill_[2 * (stream_buffer_size + 1)]{};
    std::size_t spill_count_ = 0;
    terminal::Utf8Decoder decoder_;
    std::size_t (*bound_read_line_)(std::uint8_t*, std::size_t, std::size_t) = nullptr;
};

extern OutputStream output;
extern InputStream input;

}  // namespace detail
}  // namespace console
