// What the two kinds of checked run (run-worker.js on a pipe,
// screen-run-worker.js on a screen) share: how a run ended, as the checker's
// judging takes it (checker/run.h's Run::End, by name and by number).
import { END_CAUSE } from '../device.js';

// A checked run marks no line: it has no line table.
export const NO_LINES = { files: [], ranges: [] };

export const RUN_END = Object.freeze({
  exited: 0, signalled: 1, timed_out: 2, output_limit: 3, memory_limit: 4, waiting_for_key: 5,
});

// The signal of a program that stopped abnormally (a trap): SIGABRT.
const ABORT_SIGNAL = 6;

// The device's end ({code, cause}) as a run's end and status.
export function checkedEnd({ code, cause }) {
  if (cause === END_CAUSE.exit) return { end: 'exited', status: code };
  if (cause === END_CAUSE.memory) return { end: 'memory_limit', status: 0 };
  return { end: 'signalled', status: ABORT_SIGNAL };
}
