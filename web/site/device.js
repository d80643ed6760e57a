// The terminal device a program in the page talks to: what a Linux terminal
// and its line discipline do between the keyboard, the screen and the
// program. The browser's system part of terminal/ calls these methods.
//
// Line mode (the start): typed keys are echoed and edited here, the program
// reads whole lines; Enter ends a line (as LF), Ctrl-D ends the input, Ctrl-C
// is the interrupt; the other keys of a Linux terminal's line mode are in
// line-keys.js. Raw mode: every key's bytes go to the program as typed;
// Ctrl-C is the interrupt or, when asked, the key with code 3.
//
// What happens to the program it tells as events, for the run that owns it
// (run.js): `input-wanted` (a wait begins; `callers`: the offsets in the
// .wasm of the calls open, innermost first), `input-given` (that wait is
// over), `raw` (`raw`, `ctrlCIsKey`), `run-time-error` (`number`, `offset`,
// `callers`) and `end` (`code`, `cause`: one of END_CAUSE). After the end
// the keys do nothing.
import { LineKeys } from './line-keys.js';
import { CTRL_C, CTRL_D, BACKSPACE, LF, CR, CTRL_U, DEL } from './key-codes.js';

// How a wait for input ends: the numbers of terminal/browser/page.h's InputWait.
export const INPUT_WAIT = Object.freeze({ ready: 0, interrupted: 1, timedOut: 2, killed: 3 });

// How a program ended: by its exit, by a trap in its .wasm, by Ctrl-\;
// an edited program also at a limit of its run (editor/run-limits.js): an
// allocation past the memory limit, its output past the output limit.
export const END_CAUSE = Object.freeze({ exit: 'exit', abort: 'abort', quit: 'quit', memory: 'memory', output: 'output' });
// Ctrl-\ in line mode: SIGQUIT's end as a shell shows it, 128 + 3.
const DEATH_BY_QUIT = 131;

const encoder = new TextEncoder();

export class TerminalDevice extends EventTarget {
  // `screen` takes UTF-8 bytes to draw (an xterm.js Terminal's write).
  // A pipe ({pipe: input bytes}) is what a checked run gets: its input
  // given whole and then its end, its output taken by `screen` byte for
  // byte (code page 866 as it is, LF alone), no echo, no keys.
  constructor(programName, screen, { pipe = null } = {}) {
    super();
    this.programName = programName;
    this.pipe = pipe !== null;
    this.lineKeys = new LineKeys(screen, () => this.end(DEATH_BY_QUIT, END_CAUSE.quit));
    this.screen = (bytes) => this.lineKeys.show(bytes);
    this.raw = false;
    this.ctrlCIsKey = false;
    this.interruptHeld = false;
    this.interrupted = false;   // the key came and is not yet seen by the program
    this.line = [];             // the line being edited, its bytes
    this.ready = [];            // bytes the program may read
    this.endOfInput = false;    // a Ctrl-D came at the start of a line
    this.waiter = null;         // the program's pending wait, woken by a key
    this.ended = false;
    if (this.pipe) {
      this.screen = screen;
      this.ready = [...pipe];
      this.endOfInput = true;
    }
  }

  tell(name, detail = {}) {
    this.dispatchEvent(new CustomEvent(name, { detail }));
  }

  // --- what the keyboard does (xterm.js onData) ---

  type(text) {
    if (this.ended) return;
    for (const byte of encoder.encode(text)) {
      if (this.raw) this.rawKey(byte);
      else this.lineKey(byte);
    }
    this.wake();
  }

  rawKey(byte) {
    if (byte === CTRL_C && !this.ctrlCIsKey) this.interrupt();
    else this.ready.push(byte);
  }

  lineKey(byte) {
    if (this.lineKeys.take(byte, this)) return;
    switch (byte) {
      case CTRL_C:
        this.echo('^C\r\n');
        this.line = [];
        this.ready = [];
        this.interrupt();
        return;
      case CTRL_D:
        // Ends the line without a line end; at a line's start, the input.
        if (this.line.length === 0) this.endOfInput = true;
        this.passLine();
        return;
      case CR:
      case LF:
        this.line.push(LF);
        this.echo('\r\n');
        this.passLine();
        return;
      case DEL:
      case BACKSPACE:
        this.lineKeys.eraseCharacter(this.line);
        return;
      case CTRL_U:
        while (this.line.length > 0) this.lineKeys.eraseCharacter(this.line);
        return;
      default:
        this.lineKeys.add(this.line, byte);
    }
  }

  passLine() {
    this.ready.push(...this.line);
    this.line = [];
  }

  interrupt() {
    this.interrupted = true;
  }

  echo(text) {
    this.screen(encoder.encode(text));
  }

  wake() {
    if (this.waiter && (this.hasInput() || this.interrupted)) {
      const waiter = this.waiter;
      this.waiter = null;
      waiter();
    }
  }

  // --- what the program does ---

  hasInput() {
    return this.ready.length > 0 || this.endOfInput;
  }

  // One of INPUT_WAIT. An interrupt that came already counts; one the
  // program does not hold ends it (killed). A look without waiting
  // (timeout 0) is no wait: it tells nothing.
  async waitForInput(timeoutMs, callers = []) {
    if (timeoutMs === 0) return this.waitOnce(timeoutMs);
    this.tell('input-wanted', { callers });
    try {
      return await this.waitOnce(timeoutMs);
    } finally {
      this.tell('input-given');
    }
  }

  async waitOnce(timeoutMs) {
    for (;;) {
      if (this.interrupted && this.interruptHeld) return INPUT_WAIT.interrupted;
      if (this.interrupted) return INPUT_WAIT.killed;
      if (this.hasInput()) return INPUT_WAIT.ready;
      if (timeoutMs === 0) return INPUT_WAIT.timedOut;
      const woken = await new Promise((resolve) => {
        this.waiter = () => resolve(true);
        if (timeoutMs > 0) setTimeout(() => resolve(false), timeoutMs);
      });
      this.waiter = null;
      if (!woken) timeoutMs = 0;
    }
  }

  // Up to `max` bytes of what is ready; none at the end of input, which is
  // used up by the read, as a terminal's Ctrl-D is.
  take(max) {
    if (this.ready.length === 0) {
      // A pipe's end stays; a terminal's Ctrl-D is one read's.
      this.endOfInput = this.pipe;
      return new Uint8Array(0);
    }
    return new Uint8Array(this.ready.splice(0, max));
  }

  write(bytes) {
    if (this.raw || this.pipe) {
      this.screen(bytes);
      return;
    }
    // Output processing as on a terminal: LF goes out as CR LF.
    const out = [];
    for (const byte of bytes) {
      if (byte === LF) out.push(CR);
      out.push(byte);
    }
    this.screen(new Uint8Array(out));
  }

  enterRaw(ctrlCIsKey) {
    this.raw = true;
    this.ctrlCIsKey = ctrlCIsKey;
    this.tell('raw', { raw: true, ctrlCIsKey });
    // What was typed on the line so far is there for the program, as it is
    // when a terminal changes mode, and the lines typed ahead as their keys
    // were typed: each Enter that the line mode made an LF is Enter again.
    this.ready = this.ready.map((byte) => (byte === LF ? CR : byte));
    this.passLine();
  }

  leaveRaw() {
    this.raw = false;
    this.ctrlCIsKey = false;
    this.tell('raw', { raw: false, ctrlCIsKey: false });
  }

  // The runtime's error stop: its number and the failing call's offset in
  // the .wasm (0: no statement), before the program's end.
  runTimeError(number, offset, callers = []) {
    this.tell('run-time-error', { number, offset, callers });
  }

  // The program's end, once: what the runtime that runs it says.
  end(code, cause = END_CAUSE.exit) {
    if (this.ended) return;
    this.ended = true;
    this.waiter = null;
    this.tell('end', { code, cause });
  }

  holdInterrupt() {
    this.interruptHeld = true;
  }

  discardInput() {
    this.line = [];
    this.ready = [];
  }
}
