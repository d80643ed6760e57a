/*
 * Forwards the terminal's work to the page's imports, converting C++ types to the plain numbers
 * they take and back.
 */
#include "terminal/browser/page.h"

#include <cstdlib>

#include "terminal/browser/page_imports.h"

namespace {

// What a shell shows for a program that SIGINT ended: 128 + 2.
constexpr int death_by_interrupt = 130;

}  // namespace

namespace terminal::page {

// The cast is unchecked: the page's numbers must match InputWait's values.
InputWait wait_for_input(int timeout_ms) { return static_cast<InputWait>(course_device_wait(timeout_ms)); }

std::size_t take_input(void* buffer, std::size_t size) {
    return static_cast<std::size_t>(course_device_take(buffer, static_cast<int>(size)));
}

void discard_input() { course_device_discard(); }

void write_output(const void* bytes, std::size_t size) { course_device_write(bytes, static_cast<int>(size)); }

bool is_terminal() { return course_device_is_terminal() != 0; }

void report_stop(int number, std::uint32_t offset) { course_device_stop(number, offset); }

void enter_raw(bool ctrl_c_is_key) { course_device_enter_raw(ctrl_c_is_key ? 1 : 0); }

void leave_raw() { course_device_leave_raw(); }

void hold_interrupt_key() { course_device_hold_interrupt(); }

bool interrupt_came() { return course_device_interrupted() != 0; }

std::string_view program_name() {
    // Filled once, on the first call; later calls return a view of the same static bytes, whose
    // length travels with them, so no NUL is needed.
    static char name[64];
    static const int length = course_device_program_name(name, sizeof name);
    return {name, static_cast<std::size_t>(length)};
}

// Unlike std::exit, _Exit skips static destructors and run_process_end's hooks.
void die_by_interrupt() { std::_Exit(death_by_interrupt); }

}  // namespace terminal::page
