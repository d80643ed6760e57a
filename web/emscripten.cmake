# The browser build (emcmake cmake -S . -B build-web): the programs as
# WebAssembly modules for the page, on the browser's system part of terminal/.
# Only the programs: no tests, benchmarks or fuzzers.
# Its choices are defaults: a cache entry the user gave stays as given; the
# tests and benchmarks are native programs and stay out of it in any case.
set(BUILD_TESTS OFF)
set(BUILD_BENCHMARKS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
# -O2 in place of CMake's -O3, unless the user chose the flags.
string(STRIP "${CMAKE_CXX_FLAGS_RELEASE_INIT}" default_release_flags)
if(CMAKE_CXX_FLAGS_RELEASE STREQUAL default_release_flags)
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
endif()

# Each program is an ES module whose default export makes a fresh instance;
# the page gives it its terminal device (Module.device) and its .wasm,
# fetched beside the module (Module.wasmBinary), calls its main
# through ccall, which follows main across its waits, and learns its exit
# code from Module.onExit. A main that returns after a wait returns to no
# one in the runtime's own start, so the page passes what it returns to exit.
#   ASYNCIFY           a wait for a key lets the page run meanwhile
#   ASYNCIFY_IMPORTS   the one import of the system part that waits
#                      (web/device_imports.js, which holds them all)
#   USE_OFFSET_CONVERTER  the calls open (the error location, the statement
#                      that waits): their offsets in the .wasm, read from a
#                      stack trace in one place, call_stack.js
#   EXIT_RUNTIME       exit() ends the instance and reports its code
#   ___funcs_on_exit   the program's atexit functions, which the page runs
#                      itself at a normal end (course-program.js); newer
#                      Emscripten exports only what is named here
# -g at the link: the debug information stays in build-web/bin/NAME.wasm,
# for web/locate; the site gets a copy without it (web/strip-debug), whose
# code is byte for byte the same. The optimiser's inlining knows no
# noinline: it would put a console operation into its caller, whose return
# address it then reads.
add_link_options(
  -O2
  -g
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=0,--always-inline-max-function-size=0,--flexible-inline-max-function-size=0
  -sASYNCIFY
  -sUSE_OFFSET_CONVERTER
  --js-library=${CMAKE_CURRENT_LIST_DIR}/call_stack.js
  -sASYNCIFY_IMPORTS=[course_device_wait]
  --js-library=${CMAKE_CURRENT_LIST_DIR}/device_imports.js
  -sEXIT_RUNTIME=1
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sENVIRONMENT=web
  -sINCOMING_MODULE_JS_API=[device,wasmBinary,noInitialRun,onExit,onAbort,print,printErr]
  -sEXPORTED_FUNCTIONS=[_main,_exit,___funcs_on_exit]
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  -sINITIAL_MEMORY=1MB
  -sTOTAL_STACK=256KB)
