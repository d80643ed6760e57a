// What a screen reader is told at each wait of the program, in a polite
// live region: the terminal's rows that changed since the last wait (at
// most MOST_CHARACTERS of them, the newest kept: a whole screen at once is
// more than anyone listens to), then where the program waits.

const MOST_CHARACTERS = 400;

export class Announcer {
  // `region`: the live region; `names(location)` names a statement.
  constructor(region, names) {
    this.region = region;
    this.names = names;
    this.shown = [];
    this.where = null;
  }

  rows(terminal) {
    const buffer = terminal.buffer.active;
    const row = (index) => buffer.getLine(buffer.viewportY + index)?.translateToString(true).trimEnd() ?? '';
    return Array.from({ length: terminal.rows }, (_, index) => row(index));
  }

  // At a wait, once what the program wrote before it is drawn.
  wait(terminal, location) {
    const rows = this.rows(terminal);
    let changed = rows.filter((row, index) => row.trim() && row !== this.shown[index]).join('\n');
    this.shown = rows;
    const where = location ? `Waiting at ${this.names(location.at)}.` : 'Waiting.';
    // The same wait again (a screen program asks anew): nothing new to tell.
    if (!changed && where === this.where) return;
    this.where = where;
    if (changed.length > MOST_CHARACTERS) changed = `…${changed.slice(-MOST_CHARACTERS)}`;
    const output = document.createElement('span');
    output.lang = 'ru';
    output.textContent = changed;
    this.region.replaceChildren(output, document.createTextNode(` ${where}`));
  }

  // A new run starts on a clear screen.
  reset() {
    this.shown = [];
    this.where = null;
    this.region.replaceChildren();
  }
}
