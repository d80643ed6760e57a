// How a program of the page's own compiler waits at its one import that
// returns a promise (course_device_wait, wasi-program.js): through
// WebAssembly's JavaScript Promise Integration, or, for a program that
// binaryen's Asyncify rewrote (asyncify.js), by unwinding its stack to here
// and rewinding it once the promise has its value. The module says which.
//   const waits = programWaits(module);
//   imports: {..., course_device_wait: waits.suspending(wait)}
//   await waits.run(instance, memory);   // the program's _start, to its end
const UNWINDING = 1;
const REWINDING = 2;
const PAGE = 65536;
// Where the unwound frames keep their locals, at the end of the program's
// memory: the frames open at a wait, even thousands deep in a recursion.
const SAVED_FRAMES_PAGES = 16;

function promiseIntegrationWaits() {
  return {
    suspending: (wait) => new WebAssembly.Suspending(wait),
    run: (instance) => WebAssembly.promising(instance.exports._start)(),
  };
}

function asyncifyWaits() {
  let exports = null;
  let saved = 0;
  let words = null;
  let pending = null;
  let value = null;
  return {
    suspending: (wait) => (...args) => {
      if (exports.asyncify_get_state() === REWINDING) {
        exports.asyncify_stop_rewind();
        return value;
      }
      pending = wait(...args);
      // Asyncify's note of where its saved frames go: [next, end).
      words().set([saved + 8, saved + SAVED_FRAMES_PAGES * PAGE]);
      exports.asyncify_start_unwind(saved);
      return 0;
    },
    async run(instance, memory) {
      exports = instance.exports;
      saved = memory().grow(SAVED_FRAMES_PAGES) * PAGE;
      words = () => new Int32Array(memory().buffer, saved, 2);
      for (;;) {
        exports._start();
        if (exports.asyncify_get_state() !== UNWINDING) return;
        exports.asyncify_stop_unwind();
        value = await pending;
        exports.asyncify_start_rewind(saved);
      }
    },
  };
}

// module: the program's compiled WebAssembly.Module.
export function programWaits(module) {
  const rewritten = WebAssembly.Module.exports(module).some(({ name }) => name === 'asyncify_start_unwind');
  return rewritten ? asyncifyWaits() : promiseIntegrationWaits();
}
