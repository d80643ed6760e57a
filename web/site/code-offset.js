// The error location of a console operation: the offset, in the program's
// .wasm file, of the call that the operation returns to. The operation asks
// an import of the page (course_caller_offset), so the stack trace holds,
// after the page's own frames, the operation's frame and then its caller's.
// Chromium and Firefox both write a WebAssembly frame's place as
// "wasm-function[N]:0xOFFSET", the offset counted in the module's file.
const WASM_FRAME = /wasm-function\[\d+\]:0x([0-9a-f]+)/;
// Enough for the page's frames (the import and its wrappers) and the two.
const FRAMES_NEEDED = 12;

export function callerOffset() {
  const limit = Error.stackTraceLimit;
  Error.stackTraceLimit = FRAMES_NEEDED;
  const stack = new Error().stack;
  Error.stackTraceLimit = limit;
  const frames = stack.split('\n').map((line) => WASM_FRAME.exec(line)).filter(Boolean);
  return frames.length >= 2 ? parseInt(frames[1][1], 16) : 0;
}
