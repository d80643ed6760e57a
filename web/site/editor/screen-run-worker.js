// One checked run of a screen program the page's compiler built, in a worker
// of its own, which the page ends when the checker is done with it or its
// time is up (screen-runs.js): on the page's terminal device (80 x 25, in
// line mode at the start, as a pseudo-terminal is), its keys typed as the
// checker gives them. What it writes goes out as it comes, for the
// checker's terminal model to read; no terminal is drawn here.
//
// In: {module} once, then {keys: bytes} for each key the checker types (its
// terminal's answers among them). Out, in their order: {started} once the
// worker has what it runs the program with; {output: bytes} for
// each write; {wait: typed, raw} when the program begins to wait for a key
// with nothing to read (typed: how many key messages came before); {end,
// status, raw} at its end. `raw`: the device in raw mode (no echo, no line
// editing) rather than line mode.
import { TerminalDevice } from '../device.js';
import { NO_LINES, checkedEnd } from './checked-run.js';
import { wasiProgram } from './wasi-program.js';

let typed = 0;

// The device, telling each wait for a key as it begins. A wait with a time
// limit (the answer to a question, the rest of a key's sequence) is no wait
// for a key, as on a pseudo-terminal.
class CheckedDevice extends TerminalDevice {
  async waitForInput(timeoutMs, callers) {
    // A negative limit: none (terminal/browser/page.h's wait_for_input).
    this.waitsForKey = timeoutMs < 0 && !this.hasInput() && !this.interrupted;
    if (this.waitsForKey) this.tellWait();
    try {
      return await super.waitForInput(timeoutMs, callers);
    } finally {
      this.waitsForKey = false;
    }
  }

  tellWait() {
    postMessage({ wait: typed, raw: this.raw });
  }
}

const device = new CheckedDevice('program', (bytes) => {
  const output = bytes.slice();
  postMessage({ output }, [output.buffer]);
});
device.addEventListener('end', ({ detail }) => postMessage({ ...checkedEnd(detail), raw: device.raw }));

// The checker's keys are UTF-8 text (the device types text).
const decoder = new TextDecoder();

onmessage = ({ data: { module, keys } }) => {
  if (module) {
    postMessage({ started: true });
    wasiProgram('program', module, NO_LINES).start(device);
    return;
  }
  typed += 1;
  device.type(decoder.decode(keys));
  // Keys that end no line in line mode leave the program waiting, unwoken.
  if (device.waitsForKey && device.waiter) device.tellWait();
};
