// The keys of a Linux terminal's line mode beyond Enter, Backspace, Ctrl-U,
// Ctrl-D and Ctrl-C (device.js), and the echo's column, which the erasing of
// a Tab needs: Tab goes to the next multiple of eight, Ctrl-W erases the
// word before the cursor, Ctrl-V takes the next key as it is, Ctrl-\ ends
// the program as SIGQUIT does, Ctrl-Z (on Linux: the job stops, the line
// typed so far goes) discards the line. Backspace at a row's start goes back
// over a wrapped line's end: the terminal does that (reverse wraparound).

import { BACKSPACE, TAB, LF, CR, CTRL_V, CTRL_W, CTRL_Z, CTRL_BACKSLASH, DEL } from './key-codes.js';

const TAB_WIDTH = 8;

const encoder = new TextEncoder();
const isContinuation = (byte) => (byte & 0xc0) === 0x80;
// Shown as ^X (echoctl); Tab is not.
const isControl = (byte) => (byte < 0x20 && byte !== TAB) || byte === DEL;
// A word's character for Ctrl-W: a letter, a digit, _ (and every non-ASCII
// letter, whose UTF-8 lead byte the kernel takes for a letter).
const isWordByte = (byte) => byte >= 0x80 || /[A-Za-z0-9_]/.test(String.fromCharCode(byte));

export class LineKeys {
  constructor(draw, onQuit) {
    this.draw = draw;
    this.onQuit = onQuit;
    this.column = 0;        // of the cursor, counted as the kernel counts it
    this.lineStart = 0;     // the column where the line's echo began
    this.literalNext = false;
  }

  // Everything that goes to the screen passes here, to follow the column.
  show(bytes) {
    for (const byte of bytes) {
      if (byte === CR || byte === LF) this.column = 0;
      else if (byte === TAB) this.column = (Math.floor(this.column / TAB_WIDTH) + 1) * TAB_WIDTH;
      else if (byte === BACKSPACE) this.column = Math.max(0, this.column - 1);
      else if (byte >= 0x20 && byte !== DEL && !isContinuation(byte)) this.column += 1;
    }
    this.draw(bytes);
  }

  echo(text) {
    this.show(encoder.encode(text));
  }

  // Takes the keys of this file; false for the others.
  take(byte, device) {
    if (this.literalNext) {
      this.literalNext = false;
      this.add(device.line, byte);
      return true;
    }
    switch (byte) {
      case CTRL_V:
        // The kernel shows ^ under the cursor until the next key.
        this.literalNext = true;
        this.echo('^\b');
        return true;
      case CTRL_W:
        this.eraseWord(device.line);
        return true;
      case CTRL_Z:
        this.echo('^Z');
        device.discardInput();
        return true;
      case CTRL_BACKSLASH:
        this.echo('^\\');
        device.discardInput();
        this.onQuit();
        return true;
      default:
        return false;
    }
  }

  // A byte typed into the line, and its echo.
  add(line, byte) {
    if (line.length === 0) this.lineStart = this.column;
    line.push(byte);
    if (isControl(byte)) this.echo('^' + String.fromCharCode(byte ^ 0x40));
    else this.show(new Uint8Array([byte]));
  }

  // One character back: the UTF-8 continuation bytes go with their lead byte.
  eraseCharacter(line) {
    if (line.length === 0) return;
    let byte;
    do byte = line.pop(); while (isContinuation(byte) && line.length > 0);
    if (byte === TAB) this.echo('\b'.repeat(this.column - this.columnAfter(line)));
    else this.echo(isControl(byte) ? '\b\b  \b\b' : '\b \b');
  }

  // Where the echo of `line` ends, from the line's start.
  columnAfter(line) {
    let column = this.lineStart;
    for (const byte of line) {
      if (byte === TAB) column = (Math.floor(column / TAB_WIDTH) + 1) * TAB_WIDTH;
      else if (isControl(byte)) column += 2;
      else if (!isContinuation(byte)) column += 1;
    }
    return column;
  }

  // Blanks and signs before the cursor, then the word's characters.
  eraseWord(line) {
    let seenWord = false;
    while (line.length > 0) {
      let start = line.length - 1;
      while (start > 0 && isContinuation(line[start])) start -= 1;
      if (isWordByte(line[start])) seenWord = true;
      else if (seenWord) return;
      this.eraseCharacter(line);
    }
  }
}
