// One Run of an edited program, in a worker of its own, so that a program
// that never waits (an endless loop) cannot freeze the page, which ends the
// worker when it leaves the run (worker-program.js). The terminal device and
// its line discipline live here, beside the program, which reads them at
// once; the page sends the keys and draws what comes back.
// Messages in: {name, module} first, then {keys: text} for each key typed.
// Messages out: {output: bytes} (what the terminal shows, as it comes) and
// {event, detail}: the device's events, the end last.
import { END_CAUSE, TerminalDevice } from '../device.js';
import { OUTPUT_LIMIT_BYTES, OUTPUT_LIMIT_WRITES } from './run-limits.js';
import { wasiProgram } from './wasi-program.js';

const NO_LINES = { files: [], ranges: [] };
// A program that the page stops (at the output limit): what a shell shows
// for one killed, SIGKILL.
const KILLED = 137;
const EVENTS = ['input-wanted', 'input-given', 'raw', 'run-time-error', 'end'];

// Thrown into the program at its write past the limit: its end.
class OutputCut extends Error {}

let device = null;

function start(name, module) {
  // Bytes and writes since the program last waited for input.
  let unwaited = { bytes: 0, writes: 0 };
  device = new TerminalDevice(name, (bytes) => {
    const kept = unwaited.writes < OUTPUT_LIMIT_WRITES ? Math.min(bytes.length, OUTPUT_LIMIT_BYTES - unwaited.bytes) : 0;
    unwaited = { bytes: unwaited.bytes + kept, writes: unwaited.writes + 1 };
    const shown = bytes.slice(0, kept);
    if (kept > 0) postMessage({ output: shown }, [shown.buffer]);
    if (kept < bytes.length) {
      device.end(KILLED, END_CAUSE.output);
      throw new OutputCut();
    }
  });
  for (const event of EVENTS) device.addEventListener(event, ({ detail }) => postMessage({ event, detail }));
  device.addEventListener('input-wanted', () => { unwaited = { bytes: 0, writes: 0 }; });
  wasiProgram(name, module, NO_LINES).start(device);
}

onmessage = ({ data }) => {
  if (data.module) start(data.name, data.module);
  else device.type(data.keys);
};
