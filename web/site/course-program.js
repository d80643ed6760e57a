// A program of the course as the site carries it (web/build): an Emscripten
// module (programs/NAME.js), its .wasm and its line table. Made into what a
// Run takes (run.js):
//   { name, lines: CodeLines, start(device) }
// `start` makes a fresh instance on `device` and calls its main; the
// instance tells the device its waits and its error stop, and the end is
// told to the device (device.end) whichever way it comes.
import { CodeLines } from './code-lines.js';
import { END_CAUSE } from './device.js';
import { fetchBytes, fetchJson } from './fetch.js';

// A crashed instance (a trap in the .wasm): what a shell shows for SIGABRT.
const ABNORMAL_END = 134;
// The interrupt's end (console/run_time_errors.h).
const INTERRUPTED = 255;

// An Emscripten module's factory (its default export), its .wasm and its
// line table, as a program to run.
export function emscriptenProgram(name, create, wasm, table) {
  return {
    name,
    lines: new CodeLines(table),
    start(device) {
      const started = create({
        device,
        wasmBinary: wasm,
        noInitialRun: true,
        onExit: (code) => device.end(code),
        onAbort: () => device.end(ABNORMAL_END, END_CAUSE.abort),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      // ccall follows main across its waits; what main returns goes to
      // exit, which the runtime's own start would have called.
      // An end at once (the error stop, the interrupt's 255) has run the
      // end's steps itself and leaves the program's objects as they are.
      let atOnce = false;
      device.addEventListener('run-time-error', () => { atOnce = true; });
      return started.then(async (instance) => {
        try {
          const code = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
          if (!device.ended) instance.ccall('exit', null, ['number'], [code]);
        } catch (reason) {
          // An exit unwinds the instance's stack with an exception of its
          // own, which carries the code (onExit is not called while main's
          // call is open). Nor are the program's atexit functions (the
          // end's steps: the screen's last changes, the terminal given
          // back), the runtime being kept alive for the waits: they run
          // here (a second call finds none left).
          if (reason?.name !== 'ExitStatus') throw reason;
          if (!atOnce && reason.status !== INTERRUPTED) instance.___funcs_on_exit();
          device.end(reason.status);
        }
      });
    },
  };
}

// The course's program `name` from the site's programs/ folder.
export async function loadCourseProgram(name) {
  const [module, wasm, table] = await Promise.all([
    import(`./programs/${name}.js`), fetchBytes(`./programs/${name}.wasm`),
    fetchJson(`./programs/${name}.lines.json`)]);
  return emscriptenProgram(name, module.default, wasm, table);
}
