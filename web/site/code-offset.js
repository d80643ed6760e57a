// The calls open in a program that the page's own compiler built, as the
// Emscripten build reads them (web/call_stack.js): the offsets, in the
// program's .wasm file, of its frames, innermost first. Chromium and Firefox
// both write a WebAssembly frame's place as "wasm-function[N]:0xOFFSET",
// counted in the module's file; the page's own frames have none.
const WASM_FRAME = /wasm-function\[\d+\]:0x([0-9a-f]+)/;

export function callOffsets(depth = 100) {
  const limit = Error.stackTraceLimit;
  Error.stackTraceLimit = depth;
  const stack = new Error().stack;
  Error.stackTraceLimit = limit;
  return stack.split('\n').map((line) => WASM_FRAME.exec(line)).filter(Boolean)
    .map((match) => parseInt(match[1], 16));
}

// The error location of a console operation (course_caller_offset): the
// operation's own frame is the first, the call it returns to the second.
export function callerOffset() {
  return callOffsets(12)[1] ?? 0;
}
