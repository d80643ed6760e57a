// The imports of the browser's system part (terminal/browser/page_imports.h)
// in an Emscripten build: each hands its call to the device the page gives
// the instance (Module.device), the bytes through the instance's memory.
// The one that waits suspends the instance (the link's ASYNCIFY_IMPORTS).
mergeInto(LibraryManager.library, {
  // The calls open (web/call_stack.js) go with a wait that may wait, and
  // with the error stop, for the page to mark the statement.
  course_device_wait__deps: ['$wasmCallOffsets'],
  course_device_wait: function(timeoutMs) {
    const callers = timeoutMs === 0 ? [] : wasmCallOffsets(0, 100);
    return Asyncify.handleAsync(() => Module.device.waitForInput(timeoutMs, callers));
  },
  course_device_stop__deps: ['$wasmCallOffsets'],
  course_device_stop: function(number, offset) {
    Module.device.runTimeError(number, offset >>> 0, wasmCallOffsets(0, 100));
  },
  course_device_take: function(buffer, size) {
    const bytes = Module.device.take(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
  },
  course_device_write: function(bytes, size) { Module.device.write(HEAPU8.slice(bytes, bytes + size)); },
  course_device_discard: function() { Module.device.discardInput(); },
  course_device_enter_raw: function(ctrlCIsKey) { Module.device.enterRaw(ctrlCIsKey !== 0); },
  course_device_leave_raw: function() { Module.device.leaveRaw(); },
  course_device_hold_interrupt: function() { Module.device.holdInterrupt(); },
  course_device_interrupted: function() { return Module.device.interrupted ? 1 : 0; },
  course_device_program_name: function(buffer, size) {
    return stringToUTF8(Module.device.programName, buffer, size);
  },
  course_device_is_terminal: function() { return Module.device.pipe ? 0 : 1; },
  course_clock_ms: function() { return performance.now(); },
  // The second WebAssembly frame: the call that the console operation
  // asking returns to.
  course_caller_offset__deps: ['$wasmCallOffsets'],
  course_caller_offset: function() { return wasmCallOffsets(0, 12)[1] || 0; },
});
