// The one place that reads the browser's stack: the offsets in the .wasm of
// the calls now open, innermost first (a stack trace names each frame of
// the module with its offset in the file, the link's USE_OFFSET_CONVERTER).
// The console's return address (the error location) is one of them; the
// device's wait and the error stop hand the whole list to the page, which
// marks the statements of the program's own sources among them.
mergeInto(LibraryManager.library, {
  $wasmCallOffsets__deps: ['$convertFrameToPC'],
  // Emscripten warns, once a program, that a user library uses its internal
  // convertFrameToPC: its own emscripten_return_address, which the one
  // below replaces, uses it in the same way. The mark only feeds that warning.
  $convertFrameToPC__internal: false,
  // `skip` frames left out after this function's own; at most `depth` given.
  $wasmCallOffsets: function(skip, depth) {
    var limit = Error.stackTraceLimit;
    // A trace only as deep as asked for: a deep one costs more than the
    // console operation that asks.
    Error.stackTraceLimit = skip + depth + 1;
    var frames = new Error().stack.split('\n');
    Error.stackTraceLimit = limit;
    if (frames[0] == 'Error') frames.shift();
    return frames.slice(skip + 1).map(convertFrameToPC).filter(function(offset) {
      return offset > 0 && offset < 0x80000000;
    });
  },
  emscripten_return_address__deps: ['$wasmCallOffsets'],
  // The call site `level` frames above the function that asks.
  emscripten_return_address: function(level) {
    // After this function and the one asking.
    return wasmCallOffsets(level + 2, 1)[0] || 0;
  },
});
// The device's calls (terminal/browser/page.cpp) use it in every program,
// also in one that never asks for a return address.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$wasmCallOffsets');
