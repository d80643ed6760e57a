// The terminal's drawing side. The program starts while the terminal still
// opens: what it writes meanwhile waits for the terminal, and is drawn a
// piece a frame (a screenful at once is one long task of the page's main
// thread, keys and all waiting behind it).

// Backspace at a row's start goes back over a wrapped line's end, as tmux
// does (xterm.js's reverse wraparound).
const REVERSE_WRAPAROUND = '\x1b[?45h';
// What waited is drawn in at most FRAMES frames of FRAME_BYTES or more
// (UTF-8 bytes: xterm.js takes a character split between two writes whole).
const FRAMES = 4;
const FRAME_BYTES = 1024;

export class Screen {
  constructor() {
    this.terminal = null;
    this.opening = null;  // the terminal while what waited is drawn on it
    this.piece = null;  // the bytes drawn a frame meanwhile
    // Bytes to draw, and calls (whenDrawn) due once the bytes before them are drawn.
    this.waiting = [REVERSE_WRAPAROUND];
  }

  write(bytes) {
    if (this.terminal) this.terminal.write(bytes);
    else this.waiting.push(bytes);
  }

  attach(terminal) {
    this.opening = terminal;
    this.drawWaiting();
  }

  // The next piece of what waited, or (nothing left) the terminal the screen's.
  drawWaiting() {
    const terminal = this.opening;
    while (typeof this.waiting[0] === 'function') this.afterWrites(terminal, this.waiting.shift());
    if (this.waiting.length === 0) {
      this.opening = null;
      this.terminal = terminal;
      return;
    }
    const call = this.waiting.findIndex((item) => typeof item === 'function');
    const encoder = new TextEncoder();
    const parts = this.waiting.slice(0, call < 0 ? this.waiting.length : call)
      .map((bytes) => (typeof bytes === 'string' ? encoder.encode(bytes) : bytes));
    const all = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
    parts.reduce((offset, part) => { all.set(part, offset); return offset + part.length; }, 0);
    this.piece ??= Math.max(FRAME_BYTES, Math.ceil(all.length / FRAMES));
    this.waiting.splice(0, parts.length, ...(all.length > this.piece ? [all.subarray(this.piece)] : []));
    terminal.write(all.subarray(0, this.piece), () => requestAnimationFrame(() => this.drawWaiting()));
  }

  // Calls `then` once everything written so far is on the page: xterm.js
  // parses writes in chunks and draws them at the next animation frame, so
  // an end announced at once could come before the program's last text.
  whenDrawn(then) {
    if (this.terminal) this.afterWrites(this.terminal, then);
    else this.waiting.push(then);
  }

  afterWrites(terminal, then) {
    terminal.write('', () => requestAnimationFrame(() => then()));
  }

  reset() {
    if (!this.terminal) {
      this.opening?.reset();
      this.waiting = [REVERSE_WRAPAROUND];
      return;
    }
    this.terminal.reset();
    this.terminal.write(REVERSE_WRAPAROUND);
  }
}
