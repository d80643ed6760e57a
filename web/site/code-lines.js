// Code offsets in a program's .wasm and the lines of its sources they
// belong to (the table web/line-table makes at build time):
//   {"files": [...], "ranges": [[offset, file or -1, line, main's line if inlined there], ...]}
// The first file is the exercise's own main file; the others are its helpers.

const MAIN_FILE = 0;

export class CodeLines {
  constructor(table) {
    this.files = table.files;
    this.ranges = table.ranges;
  }

  // "main.cpp, line 11": how the page names a line.
  name([file, line]) {
    return `${(this.files[file] ?? '').split('/').pop()}, line ${line}`;
  }

  // [file, line] of the code at `offset`, or null outside the program's
  // sources; a helper's code inlined into the main file adds main's line.
  at(offset) {
    let low = 0;
    let high = this.ranges.length - 1;
    if (high < 0 || offset < this.ranges[0][0]) return null;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.ranges[middle][0] <= offset) low = middle;
      else high = middle - 1;
    }
    const [, file, line, mainLine] = this.ranges[low];
    if (file < 0) return null;
    return mainLine ? [file, line, mainLine] : [file, line];
  }

  // The statement among the calls open (their offsets, innermost first):
  // {at: [file, line], helper: [file, line] or null}, or null when none is
  // of the program's sources. `at` is the innermost line of the main file;
  // when a helper of the program's own was called from it, `helper` is the
  // helper's innermost line.
  locate(offsets) {
    const lines = offsets.map((offset) => this.at(offset)).filter(Boolean)
      .flatMap(([file, line, mainLine]) => (mainLine ? [[file, line], [MAIN_FILE, mainLine]] : [[file, line]]));
    if (lines.length === 0) return null;
    const inMain = lines.find(([file]) => file === MAIN_FILE);
    if (lines[0][0] === MAIN_FILE || !inMain) return { at: lines[0], helper: null };
    return { at: inMain, helper: lines[0] };
  }
}
