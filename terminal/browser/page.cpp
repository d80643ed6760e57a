#include "terminal/browser/page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The page gives every instance of a program its device as Module.device.
// An InputWait (page.h). A wait that may wait names the calls open, for the
// page to mark the statement that waits (wasmCallOffsets: web/call_stack.js).
EM_ASYNC_JS(int, device_wait, (int timeout_ms), {
    return await Module.device.waitForInput(timeout_ms, timeout_ms === 0 ? [] : wasmCallOffsets(0, 100));
});

EM_JS(int, device_take, (void* buffer, int size), {
    const bytes = Module.device.take(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, device_write, (const void* bytes, int size), {
    Module.device.write(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, device_discard, (), { Module.device.discardInput(); });
EM_JS(void, device_enter_raw, (int ctrl_c_is_key), { Module.device.enterRaw(ctrl_c_is_key != 0); });
EM_JS(void, device_leave_raw, (), { Module.device.leaveRaw(); });
EM_JS(void, device_hold_interrupt, (), { Module.device.holdInterrupt(); });
EM_JS(int, device_interrupted, (), { return Module.device.interrupted ? 1 : 0; });
EM_JS(void, device_stop, (int number, unsigned offset), {
    Module.device.runTimeError(number, offset, wasmCallOffsets(0, 100));
});
EM_JS(int, device_program_name, (char* buffer, int size), {
    return stringToUTF8(Module.device.programName, buffer, size);
});

// What a shell shows for a program that SIGINT ended: 128 + 2.
constexpr int death_by_interrupt = 130;

}  // namespace

namespace terminal::page {

InputWait wait_for_input(int timeout_ms) { return static_cast<InputWait>(device_wait(timeout_ms)); }

std::size_t take_input(void* buffer, std::size_t size) {
    return static_cast<std::size_t>(device_take(buffer, static_cast<int>(size)));
}

void discard_input() { device_discard(); }

void write_output(const void* bytes, std::size_t size) { device_write(bytes, static_cast<int>(size)); }

void report_stop(int number, std::uint32_t offset) { device_stop(number, offset); }

void enter_raw(bool ctrl_c_is_key) { device_enter_raw(ctrl_c_is_key ? 1 : 0); }

void leave_raw() { device_leave_raw(); }

void hold_interrupt_key() { device_hold_interrupt(); }

bool interrupt_came() { return device_interrupted() != 0; }

std::string_view program_name() {
    static char name[64];
    static const int length = device_program_name(name, sizeof name);
    return {name, static_cast<std::size_t>(length)};
}

void die_by_interrupt() { std::_Exit(death_by_interrupt); }

}  // namespace terminal::page
