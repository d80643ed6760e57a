// Check in the page: the student's program held against the course's own
// by console-course check's own judging, compiled for the page
// (checker/page/page_check.cpp, web/build). Its runs are made here, each in
// a Web Worker (run-worker.js on a pipe, screen-runs.js on a screen) ended at
// the time limit, so that a program that never ends cannot freeze the page.
//
//   await checkProgram({ exercise, catalog, program, seed, cases, course, yours })
// resolves to the report's text, as console-course check writes it;
// `course` and `yours` are the two programs' compiled WebAssembly.Modules.

import { RUN_END } from './checked-run.js';
import { ScreenRuns } from './screen-runs.js';

// One worker at a time, kept from run to run, ended (and made anew) only
// when a run is out of time.
class RunWorker {
  constructor() {
    this.worker = null;
  }

  run(module, input, limitMs, outputLimit) {
    this.worker ??= new Worker(new URL('./run-worker.js', import.meta.url), { type: 'module' });
    const worker = this.worker;
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        worker.terminate();
        this.worker = null;
        resolve({ end: RUN_END.timed_out, status: 0, output: new Uint8Array(0) });
      }, limitMs);
      worker.onmessage = ({ data: { end, status, output } }) => {
        clearTimeout(timer);
        resolve({ end: RUN_END[end], status, output });
      };
      worker.postMessage({ module, input, outputLimit });
    });
  }

  end() {
    this.worker?.terminate();
  }
}

export async function checkProgram({ exercise, catalog, program, seed, cases, course, yours }) {
  const { default: createChecker } = await import('../checker/checker.js');
  const runs = new RunWorker();
  const screens = new ScreenRuns({ course, yours });
  try {
    const checker = await createChecker({
      runPiped: (name, input, limitMs, outputLimit) =>
        runs.run(name === 'course' ? course : yours, input, limitMs, outputLimit),
      screens,
    });
    return await checker.ccall('check_in_page', 'string', ['string', 'string', 'string', 'number', 'number'],
      [catalog, exercise, program, seed, cases], { async: true });
  } finally {
    runs.end();
    screens.stop();
  }
}
