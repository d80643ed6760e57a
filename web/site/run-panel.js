// The exercise page's terminal with its status line: one Run at a time in
// it. A new run leaves the one before it where it is (Run.stop): its keys
// and its screen are gone, as a killed program's.
//
//   const panel = new RunPanel({ screen, element, status, marks });
//   panel.run(program);        // any program that Run takes
//   panel.type(keys);          // the terminal's keys, to the run in progress
//   panel.addEventListener('end', ...);  // each run's end, after its last text is drawn
import { Run } from './run.js';

const END_TEXT = {
  exit: 'The program has ended',
  abort: 'The program has stopped abnormally',
  quit: 'The program has ended by Ctrl-\\ (SIGQUIT)',
};

export class RunPanel extends EventTarget {
  // `element` (the terminal's) carries data-exit-code once a run ends.
  constructor({ screen, element, status, marks }) {
    super();
    Object.assign(this, { screen, element, status, marks });
    this.current = null;
  }

  get running() {
    return this.current !== null && !this.current.ended;
  }

  type(text) {
    this.current?.type(text);
  }

  run(program) {
    this.current?.stop();
    const run = new Run(program, { screen: this.screen, marks: this.marks });
    this.current = run;
    this.element.removeAttribute('data-exit-code');
    this.screen.reset();
    this.status.textContent = 'Running.';
    run.addEventListener('wait', (event) => this.dispatchEvent(new CustomEvent('wait', { detail: event.detail })));
    run.addEventListener('end', ({ detail }) => {
      this.screen.whenDrawn(() => {
        if (run !== this.current) return;
        this.element.setAttribute('data-exit-code', String(detail.code));
        this.status.textContent = this.endText(detail, program);
        this.dispatchEvent(new CustomEvent('end', { detail }));
      });
    });
    run.start();
    return run;
  }

  // The error line as the terminal shows it, with the statement's name; or how it ended.
  endText({ code, cause, error }, program) {
    if (!error?.location) return `${program.endTexts?.[cause] ?? END_TEXT[cause]}: exit code ${code}.`;
    const hex = error.offset.toString(16).toUpperCase().padStart(8, '0');
    const { at, helper } = error.location;
    return `Runtime error ${String(error.number).padStart(3, "0")} at ${hex.slice(0, 4)}:${hex.slice(4)}: ${program.lines.name(helper ?? at)}`;
  }
}
