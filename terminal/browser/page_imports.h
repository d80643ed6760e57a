#pragma once
// The page's functions that the browser's system part calls: imports of the
// module "env", named as declared, which both compilers for the page
// understand. Emscripten's build gets them from web/device_imports.js; a
// build by the page's own compiler from web/site/editor/wasi_program.js.
// Both hand them to the device the page gives the program (web/site/device.js).
#include <cstdint>

// The import's name must be given for the page's compiler to leave it
// undefined until the page instantiates the program.
#define PAGE_IMPORT(name) extern "C" __attribute__((import_module("env"), import_name(#name)))

// An InputWait (page.h); the one import that waits while the page goes on.
// It and the stop hand the page the calls open (the statement to mark).
PAGE_IMPORT(course_device_wait) int course_device_wait(int timeout_ms);
PAGE_IMPORT(course_device_take) int course_device_take(void* buffer, int size);
PAGE_IMPORT(course_device_write) void course_device_write(const void* bytes, int size);
PAGE_IMPORT(course_device_discard) void course_device_discard();
PAGE_IMPORT(course_device_enter_raw) void course_device_enter_raw(int ctrl_c_is_key);
PAGE_IMPORT(course_device_leave_raw) void course_device_leave_raw();
PAGE_IMPORT(course_device_hold_interrupt) void course_device_hold_interrupt();
PAGE_IMPORT(course_device_interrupted) int course_device_interrupted();
// The run-time error stop: its number and the failing call's offset.
PAGE_IMPORT(course_device_stop) void course_device_stop(int number, std::uint32_t offset);
// Writes the program's name as UTF-8 (at most `size` bytes); its length.
PAGE_IMPORT(course_device_program_name) int course_device_program_name(char* buffer, int size);
// 1 when the program's input and output are the page's terminal, 0 for a
// pipe (a checked run: code page 866 bytes as they are, no echo).
PAGE_IMPORT(course_device_is_terminal) int course_device_is_terminal();
// The page's clock (performance.now), which never goes back.
PAGE_IMPORT(course_clock_ms) double course_clock_ms();
// And course_caller_offset (terminal/code_location.h).

#undef PAGE_IMPORT
