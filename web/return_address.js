// The return address that each console operation reads (the error
// location), as Emscripten's own library reads it from a stack trace, but
// with the trace only as deep as the frame it needs: a deep one costs more
// than the operation itself.
mergeInto(LibraryManager.library, {
  emscripten_return_address__deps: ['$convertFrameToPC'],
  // Emscripten warns, once a program, that a user library uses its internal
  // convertFrameToPC: its own emscripten_return_address, which this one
  // replaces, is the one that uses it, in the same way. The mark only feeds
  // that warning.
  $convertFrameToPC__internal: false,
  emscripten_return_address: function(level) {
    var limit = Error.stackTraceLimit;
    // This function, the one asking, then the frame whose address it asks for.
    Error.stackTraceLimit = level + 3;
    var callstack = new Error().stack.split('\n');
    Error.stackTraceLimit = limit;
    if (callstack[0] == 'Error') {
      callstack.shift();
    }
    return convertFrameToPC(callstack[level + 2]);
  },
});
