// The table of code offsets to the lines of a student's sources
// ({files, ranges}, as web/line-table makes for the course's programs,
// read by code-lines.js), from the student's build's own debug information
// through the page compiler's llvm-symbolizer: the functions whose code
// starts in a student's file are symbolized byte by byte, the rest of the
// program (the course's libraries) is no source of the program's.
import { functionBodies } from './wasm-code.js';

// The exercise's own main file: the first of its sources (code-lines.js).
const MAIN_FILE = 0;

async function symbolize(clang, wasm, addresses) {
  const chunks = [];
  const input = new TextEncoder().encode(`${addresses.map((address) => `0x${address.toString(16)}`).join('\n')}\n`);
  let given = 0;
  await clang.runLLVM(['symbolizer', '--obj=program.wasm', '--inlining', '--output-style=JSON', '--relativenames'],
    { 'program.wasm': wasm }, {
      stdin: (length) => {
        const part = input.subarray(given, given + length);
        given += part.length;
        return part.length ? part : null;
      },
      stdout: (bytes) => { if (bytes) chunks.push(new TextDecoder().decode(bytes, { stream: true })); },
      stderr: () => {},
    });
  return chunks.join('').split('\n').filter((line) => line.trim()).map((line) => JSON.parse(line));
}

// sources: the program's own file paths, in the page's order.
export async function lineTable(clang, wasm, sources) {
  const index = (file) => sources.indexOf(file.replace(/^\.?\//, ''));
  const { codeStart, bodies } = functionBodies(wasm);
  const starts = await symbolize(clang, wasm, bodies.map(([start]) => start));
  const own = bodies.filter((_, i) => (starts[i]?.Symbol ?? []).some(({ FileName }) => index(FileName) >= 0));
  const addresses = own.flatMap(([start, end]) => Array.from({ length: end - start }, (_, k) => start + k));
  const found = await symbolize(clang, wasm, addresses);
  const ranges = [];
  const add = (address, file, line, mainLine) => {
    const last = ranges.at(-1);
    if (!last || last[1] !== file || last[2] !== line || last[3] !== mainLine) {
      ranges.push(mainLine ? [codeStart + address, file, line, mainLine] : [codeStart + address, file, line]);
    }
  };
  let k = 0;
  for (const [start, end] of own) {
    for (let address = start; address < end; ++address, ++k) {
      // The innermost frame in the program's own sources; a helper's code
      // inlined into the main file has its statement there too.
      const frames = found[k]?.Symbol ?? [];
      const frame = frames.find(({ FileName }) => index(FileName) >= 0);
      const main = frames.find(({ FileName, Line }) => index(FileName) === MAIN_FILE && Line > 0);
      if (frame && frame.Line > 0) {
        add(address, index(frame.FileName), frame.Line, frame !== main && main ? main.Line : undefined);
      } else {
        add(address, -1, 0);
      }
    }
    add(end, -1, 0);
  }
  return { files: sources, ranges };
}
