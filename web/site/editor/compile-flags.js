// How the page's compiler (clang for wasm32-wasip1) compiles the course's
// libraries at the site's build and a student's files at a Run: the same
// for both. Its libc++ has no exception support; -g keeps the line tables
// that mark the waiting or failing statement.
export const COMPILE_FLAGS = ['-std=c++20', '-O2', '-g', '-fno-exceptions', '-Wall', '-Wextra', '-I.'];
