// A program that the page's own compiler built (wasm32-wasip1 on the
// browser's system part), made to look like the site's Emscripten modules
// to the page: create(options) starts an instance on options.device, and
// its ccall('main', ..., {async: true}) runs it to its end. The one wait for
// a key suspends the instance through JavaScript Promise Integration.
const WASI_ERRNO_NOSYS = 52;
// What a shell shows for a program that stopped abnormally (SIGABRT).
const ABNORMAL_END = 134;

export const promiseIntegration =
  typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';

class ExitStatus extends Error {
  constructor(status) {
    super(`exit(${status})`);
    this.name = 'ExitStatus';
    this.status = status;
  }
}

function deviceImports(options, memory) {
  const { device } = options;
  const bytes = () => new Uint8Array(memory().buffer);
  return {
    course_device_wait: new WebAssembly.Suspending((timeoutMs) => device.waitForInput(timeoutMs)),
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
    course_device_program_name: (buffer, size) => {
      const name = new TextEncoder().encode(device.programName).slice(0, size);
      bytes().set(name, buffer);
      return name.length;
    },
    course_clock_ms: () => performance.now(),
    course_caller_offset: () => options.callerOffset(),
  };
}

// The system calls the program makes itself: only its end. Any other
// answers that it is not there.
function wasiImports() {
  const known = { proc_exit: (status) => { throw new ExitStatus(status); } };
  return new Proxy(known, { get: (target, name) => target[name] ?? (() => WASI_ERRNO_NOSYS) });
}

// module: a compiled WebAssembly.Module.
export function wasiProgram(module) {
  return async (options) => {
    let instance = null;
    const memory = () => instance.exports.memory;
    instance = await WebAssembly.instantiate(module, {
      env: deviceImports(options, memory),
      wasi_snapshot_preview1: wasiImports(),
    });
    const start = WebAssembly.promising(instance.exports._start);
    return {
      // _start runs main and then exit with what it returns: the end is
      // always an exit, or a trap.
      ccall: async (name) => {
        if (name !== 'main') return;
        try {
          await start();
          throw new ExitStatus(0);
        } catch (reason) {
          if (reason instanceof ExitStatus) throw reason;
          console.warn(reason);
          options.onAbort?.();
          throw new ExitStatus(ABNORMAL_END);
        }
      },
    };
  };
}
