// One checked run of a program the page's compiler built, in a worker of
// its own, which the page ends at the time limit (check.js): on a pipe, its
// input given whole and then its end, its output kept up to the limit.
// One message in: {module, input: bytes, outputLimit}; one out:
// {end: 'exited' | 'signalled' | 'output_limit' | 'memory_limit', status, output: bytes}.
import { TerminalDevice } from '../device.js';
import { NO_LINES, checkedEnd } from './checked-run.js';
import { wasiProgram } from './wasi-program.js';

// Thrown into the program at its write past the limit: its end.
class OutputCut extends Error {}

onmessage = async ({ data: { module, input, outputLimit } }) => {
  const output = new Uint8Array(outputLimit);
  let size = 0;
  let cut = false;
  const device = new TerminalDevice('program', (bytes) => {
    const kept = Math.min(bytes.length, outputLimit - size);
    output.set(bytes.subarray(0, kept), size);
    size += kept;
    if (kept < bytes.length) {
      cut = true;
      throw new OutputCut();
    }
  }, { pipe: input });
  const ended = new Promise((resolve) => device.addEventListener('end', ({ detail }) => resolve(detail)));
  wasiProgram('program', module, NO_LINES).start(device);
  const end = checkedEnd(await ended);
  const taken = output.slice(0, size);
  postMessage({ ...(cut ? { end: 'output_limit', status: 0 } : end), output: taken }, [taken.buffer]);
};
