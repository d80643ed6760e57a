// The terminal's drawing side. The program starts while the terminal still
// opens: what it writes meanwhile waits for the terminal.

// Backspace at a row's start goes back over a wrapped line's end, as tmux
// does (xterm.js's reverse wraparound).
const REVERSE_WRAPAROUND = '\x1b[?45h';

export class Screen {
  constructor() {
    this.terminal = null;
    this.waiting = [REVERSE_WRAPAROUND];
    this.drawnWaiting = [];
  }

  write(bytes) {
    if (this.terminal) this.terminal.write(bytes);
    else this.waiting.push(bytes);
  }

  attach(terminal) {
    this.terminal = terminal;
    for (const bytes of this.waiting) terminal.write(bytes);
    this.waiting = [];
    for (const then of this.drawnWaiting) this.whenDrawn(then);
    this.drawnWaiting = [];
  }

  // Calls `then` once everything written so far is on the page: xterm.js
  // parses writes in chunks and draws them at the next animation frame, so
  // an end announced at once could come before the program's last text.
  whenDrawn(then) {
    if (!this.terminal) {
      this.drawnWaiting.push(then);
      return;
    }
    this.terminal.write('', () => requestAnimationFrame(() => then()));
  }

  reset() {
    if (!this.terminal) return;
    this.terminal.reset();
    this.terminal.write(REVERSE_WRAPAROUND);
  }
}
