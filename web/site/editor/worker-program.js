// An edited program as a program that a Run takes (run.js), run in a Web
// Worker (program-worker.js), not on the page's thread: an endless loop
// leaves the page responsive, and leaving the run ends the worker.
//   { name, lines, endTexts, openDevice(screen), start(device) }
// `openDevice` gives the run the page's side of the worker's terminal
// device: the keys go to the worker, its output to `screen`, its events
// are told here as the device tells them.
import { CodeLines } from '../code-lines.js';
import { MEMORY_LIMIT_MIB, OUTPUT_LIMIT_BYTES, OUTPUT_LIMIT_WRITES } from './run-limits.js';

// The status line's words for the ends that the run's limits make.
const END_TEXTS = {
  memory: `The program has stopped at the memory limit (${MEMORY_LIMIT_MIB} MiB)`,
  output: `The program was stopped at the output limit (${OUTPUT_LIMIT_BYTES >> 20} MiB or ` +
    `${OUTPUT_LIMIT_WRITES} writes without waiting for input)`,
  unstarted: 'The program could not be started (its worker did not load)',
};

// The exit code a shell gives a program it could not run.
const NOT_STARTED_CODE = 127;

class WorkerDevice extends EventTarget {
  constructor(programName, screen) {
    super();
    this.programName = programName;
    this.screen = screen;
    this.ended = false;
    this.worker = null;
  }

  start(module) {
    this.worker = new Worker(new URL('./program-worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data: { output, event, detail } }) => {
      if (output) {
        this.screen(output);
        return;
      }
      if (event === 'end') {
        this.ended = true;
        this.close();
      }
      this.dispatchEvent(new CustomEvent(event, { detail }));
    };
    // A worker that fails to load ends the run rather than leaving it "Running.".
    this.worker.onerror = (event) => {
      event.preventDefault();
      if (this.ended) return;
      this.ended = true;
      this.close();
      this.dispatchEvent(new CustomEvent('end', { detail: { code: NOT_STARTED_CODE, cause: 'unstarted' } }));
    };
    this.worker.postMessage({ name: this.programName, module });
  }

  type(text) {
    if (!this.ended) this.worker?.postMessage({ keys: text });
  }

  // The program is ended wherever it is: at its end, or when the run is left.
  close() {
    this.worker?.terminate();
    this.worker = null;
  }
}

// module: the compiled WebAssembly.Module; table: its line table (line-table.js).
export function workerProgram(name, module, table) {
  return {
    name,
    lines: new CodeLines(table),
    endTexts: END_TEXTS,
    openDevice: (screen) => new WorkerDevice(name, screen),
    start: (device) => device.start(module),
  };
}
