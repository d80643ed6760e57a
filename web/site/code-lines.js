// Code offsets in a program's .wasm and the lines of its sources they
// belong to (the table web/line-table makes at build time):
//   {"files": [...], "ranges": [[offset, file or -1, line], ...]}

export class CodeLines {
  constructor(table) {
    this.ranges = table.ranges;
  }

  // [file, line] of the code at `offset`, or null outside the program's sources.
  at(offset) {
    let low = 0;
    let high = this.ranges.length - 1;
    if (high < 0 || offset < this.ranges[0][0]) return null;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.ranges[middle][0] <= offset) low = middle;
      else high = middle - 1;
    }
    const [, file, line] = this.ranges[low];
    return file < 0 ? null : [file, line];
  }

  // The innermost line of the program's sources among the calls now open:
  // the statement that called into the console. Asked from JavaScript that
  // the program called, whose stack trace goes on with the .wasm's frames,
  // each with its offset in the file.
  caller() {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = 100;
    const stack = new Error().stack;
    Error.stackTraceLimit = limit;
    for (const [, offset] of stack.matchAll(/wasm-function\[\d+\]:0x([0-9a-f]+)/g)) {
      const found = this.at(parseInt(offset, 16));
      if (found) return found;
    }
    return null;
  }
}
