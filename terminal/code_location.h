#pragma once
// Where in the program a call was made: the return address of a function,
// and its place in the program file. System part (see CMakeLists.txt).
#include <cstdint>

namespace terminal {

using CodeAddress = std::uintptr_t;

// The return address of the function it is written in: a macro, since the
// address must be taken in that function's own frame. Only meaningful in a
// function that is never inlined.
#if defined(__wasm__)
// WebAssembly has no return addresses of its own to read (only Emscripten
// fakes one): the page reads the call's offset from a stack trace
// (web/site/code-offset.js), for every compiler of the page alike.
extern "C" __attribute__((import_module("env"), import_name("course_caller_offset")))
std::uint32_t course_caller_offset();
#define TERMINAL_RETURN_ADDRESS() (static_cast<::terminal::CodeAddress>(::terminal::course_caller_offset()))
#else
#define TERMINAL_RETURN_ADDRESS()                         \
    (reinterpret_cast<::terminal::CodeAddress>(           \
        __builtin_extract_return_addr(__builtin_return_address(0))))
#endif

// The code address of the call instruction that returns to
// `return_address`, as the program file numbers it: the same in every run,
// wherever the program was loaded.
std::uint32_t call_address_in_program_file(CodeAddress return_address);

// Tells the system that run-time error `number` stops the program at
// `address` (call_address_in_program_file's, 0 for no statement), beside
// the error line the program writes: the page marks the statement from
// these numbers. A terminal needs nothing beyond the line.
void note_run_time_error(int number, std::uint32_t address);

}  // namespace terminal
