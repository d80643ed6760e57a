// One run of one program: its instance, its terminal device, the marks in
// its source and its clean-up. The program is any kind that course-program.js
// describes ({name, lines, start(device)}): the course's own, or one compiled
// in the page, which may bring its own device (openDevice(screen), with
// the device's methods the run calls and close(), called when it is left:
// editor/worker-program.js).
//
//   const run = new Run(program, { screen, marks });
//   run.addEventListener('end', (event) => ...);
//   run.start();  run.type(keys);  run.stop();
//
// `screen.write(bytes)` draws the program's output; `marks.mark(location)`
// marks a statement (CodeLines.locate's {at, helper}) or nothing (null).
// Events (their `detail`):
//   wait  {location}: the program waits at `location` (null: no line of its own)
//   raw   {raw}: the terminal went into or out of raw mode
//   end   {code, cause, error}: the program's end, with its exit code, the
//         device's END_CAUSE, and its run-time error stop, if any:
//         {number, offset, location}
// After the end, or after stop(), keys do nothing and nothing more is drawn.
import { TerminalDevice } from './device.js';

export class Run extends EventTarget {
  constructor(program, { screen, marks }) {
    super();
    this.program = program;
    this.marks = marks;
    this.stopped = false;
    this.waits = 0;
    this.error = null;
    const write = (bytes) => {
      if (!this.stopped) screen.write(bytes);
    };
    this.device = program.openDevice ? program.openDevice(write) : new TerminalDevice(program.name, write);
    this.listen();
  }

  // Ended by itself, or left.
  get ended() {
    return this.stopped || this.device.ended;
  }

  start() {
    this.marks.mark(null);
    return this.program.start(this.device);
  }

  type(text) {
    if (!this.stopped) this.device.type(text);
  }

  // The run is left (another one starts, the page closes): as a killed
  // program's, its keys and its screen are gone; its instance stays
  // asleep in its wait, or ends with its own device.
  stop() {
    this.stopped = true;
    this.device.close?.();
    this.marks.mark(null);
  }

  tell(name, detail) {
    if (!this.stopped) this.dispatchEvent(new CustomEvent(name, { detail }));
  }

  mark(location) {
    if (!this.stopped) this.marks.mark(location);
  }

  listen() {
    const { device, program } = this;
    // Each wait for input marks the statement that waits; its end takes the
    // mark away, unless the program waits again at once (a screen program
    // between two keys), which would only make it flicker.
    device.addEventListener('input-wanted', ({ detail }) => {
      this.waits += 1;
      const location = program.lines.locate(detail.callers);
      if (location) this.mark(location);
      this.tell('wait', { location });
    });
    device.addEventListener('input-given', () => {
      const wait = this.waits;
      requestAnimationFrame(() => {
        if (wait === this.waits && !this.ended) this.mark(null);
      });
    });
    device.addEventListener('raw', ({ detail }) => this.tell('raw', { raw: detail.raw }));
    device.addEventListener('run-time-error', ({ detail: { number, offset, callers } }) => {
      const location = offset === 0 ? null : program.lines.locate([offset, ...callers]);
      this.error = { number, offset, location };
    });
    device.addEventListener('end', ({ detail: { code, cause } }) => {
      // An error stop is the end's cause only if the end carries its number.
      const error = this.error?.number === code ? this.error : null;
      this.mark(error?.location ?? null);
      this.tell('end', { code, cause, error });
    });
  }
}
