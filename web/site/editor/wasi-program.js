// A program that the page's own compiler built (wasm32-wasip1 on the
// browser's system part), as a program that a Run takes (course-program.js):
//   { name, lines: CodeLines, start(device) }
// The one wait for a key suspends the instance (program-waits.js); the end
// is told to the device whichever way it comes.
import { CodeLines } from '../code-lines.js';
import { callOffsets, callerOffset } from '../code-offset.js';
import { END_CAUSE } from '../device.js';
import { programWaits } from './program-waits.js';

const WASI_ERRNO_NOSYS = 52;
const STANDARD_ERROR = 2;
// The C++ library's last words before it aborts at an allocation that
// failed (the memory at its limit), on standard error.
const OUT_OF_MEMORY = /bad_alloc/;
// How many of standard error's latest writes are kept (the message is three).
const LAST_WORDS = 8;
// What a shell shows for a program that stopped abnormally (SIGABRT).
const ABNORMAL_END = 134;

class ExitStatus extends Error {
  constructor(status) {
    super(`exit(${status})`);
    this.status = status;
  }
}

function deviceImports(device, memory, waits) {
  const bytes = () => new Uint8Array(memory().buffer);
  return {
    course_device_wait: waits.suspending(
      (timeoutMs) => device.waitForInput(timeoutMs, timeoutMs === 0 ? [] : callOffsets())),
    course_device_take: (buffer, size) => {
      const taken = device.take(size);
      bytes().set(taken, buffer);
      return taken.length;
    },
    course_device_write: (buffer, size) => device.write(bytes().slice(buffer, buffer + size)),
    course_device_discard: () => device.discardInput(),
    course_device_enter_raw: (ctrlCIsKey) => device.enterRaw(ctrlCIsKey !== 0),
    course_device_leave_raw: () => device.leaveRaw(),
    course_device_hold_interrupt: () => device.holdInterrupt(),
    course_device_interrupted: () => (device.interrupted ? 1 : 0),
    course_device_stop: (number, offset) => device.runTimeError(number, offset >>> 0, callOffsets()),
    course_device_program_name: (buffer, size) => {
      const name = new TextEncoder().encode(device.programName).slice(0, size);
      bytes().set(name, buffer);
      return name.length;
    },
    course_device_is_terminal: () => (device.pipe ? 0 : 1),
    course_clock_ms: () => performance.now(),
    course_caller_offset: () => callerOffset(),
  };
}

// The system calls the program makes itself: its end, and standard error's
// writes, the C++ library's last words, kept in `lastWords`. Any other
// answers that it is not there.
function wasiImports(memory, lastWords) {
  const known = {
    proc_exit: (status) => { throw new ExitStatus(status); },
    fd_write: (fd, vectors, count, written) => {
      if (fd !== STANDARD_ERROR) return WASI_ERRNO_NOSYS;
      const view = new DataView(memory().buffer);
      let size = 0;
      for (let k = 0; k < count; ++k) {
        const [at, length] = [view.getUint32(vectors + 8 * k, true), view.getUint32(vectors + 8 * k + 4, true)];
        lastWords.push(new TextDecoder().decode(new Uint8Array(memory().buffer, at, length)));
        size += length;
      }
      lastWords.splice(0, lastWords.length - LAST_WORDS);
      view.setUint32(written, size, true);
      return 0;
    },
  };
  return new Proxy(known, { get: (target, name) => target[name] ?? (() => WASI_ERRNO_NOSYS) });
}

// module: the compiled WebAssembly.Module; table: its line table (line-table.js).
export function wasiProgram(name, module, table) {
  return {
    name,
    lines: new CodeLines(table),
    async start(device) {
      let instance = null;
      const memory = () => instance.exports.memory;
      const waits = programWaits(module);
      const lastWords = [];
      instance = await WebAssembly.instantiate(module, {
        env: deviceImports(device, memory, waits),
        wasi_snapshot_preview1: wasiImports(memory, lastWords),
      });
      // _start runs main and then exit with what it returns: the end is
      // always an exit, or a trap.
      try {
        await waits.run(instance, memory);
        device.end(0);
      } catch (reason) {
        if (reason instanceof ExitStatus) {
          device.end(reason.status);
          return;
        }
        console.warn(reason);
        device.end(ABNORMAL_END, OUT_OF_MEMORY.test(lastWords.join('')) ? END_CAUSE.memory : END_CAUSE.abort);
      }
    },
  };
}
