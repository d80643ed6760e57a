// The screen runs of a Check in the page, made for the checker's page runner
// (checker/page/page_screen_run.cpp): one at a time, each program in a
// worker of its own (screen-run-worker.js), whose messages wait here until
// the checker takes them; the checker ends the worker when it is done with
// the run or the run's time is up.
import { RUN_END } from './checked-run.js';

export class ScreenRuns {
  // modules: the compiled WebAssembly.Module of each program, by name.
  constructor(modules) {
    this.modules = modules;
    this.worker = null;
    this.messages = [];
    this.arrived = null;
  }

  start(name) {
    this.stop();
    const worker = new Worker(new URL('./screen-run-worker.js', import.meta.url), { type: 'module' });
    this.worker = worker;
    this.messages = [];
    worker.onmessage = ({ data }) => {
      if (this.worker !== worker) return;  // a message of a run already ended
      if ('end' in data) data.end = RUN_END[data.end];
      this.messages.push(data);
      this.arrived?.();
    };
    worker.postMessage({ module: this.modules[name] });
  }

  // The run's next message, or null when none comes within timeoutMs.
  next(timeoutMs) {
    if (this.messages.length > 0) return Promise.resolve(this.messages.shift());
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.arrived = null;
        resolve(null);
      }, Math.max(0, timeoutMs));
      this.arrived = () => {
        clearTimeout(timer);
        this.arrived = null;
        resolve(this.messages.shift());
      };
    });
  }

  type(keys) {
    this.worker?.postMessage({ keys });
  }

  stop() {
    this.worker?.terminate();
    this.worker = null;
    this.arrived = null;
  }
}
