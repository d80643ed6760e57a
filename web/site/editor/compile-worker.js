// The page's compiler in a worker of its own, so that typing and the
// terminal stay responsive while it works. One message in:
//   {sources: {path: text}, order: [path, ...], lines: whether the line table is wanted}
// messages out: {progress: {done, total}} while the compiler is fetched,
// then {result: {wasm, table, output, diagnostics}} (table null when not wanted:
// a checked run marks no line, and the table takes a third of a compile's time).
import { compileProgram } from './compile.js';
import { lineTable } from './line-table.js';

const compiler = import('../compiler/gen/bundle.js');
const library = Promise.all([
  fetch('../compiler/course.a').then((response) => response.arrayBuffer()),
  fetch('../compiler/headers.json').then((response) => response.json()),
]).then(([archive, headers]) => ({ archive: new Uint8Array(archive), headers }));

const fetchProgress = ({ totalLength, doneLength }) => postMessage({ progress: { done: doneLength, total: totalLength } });

onmessage = async ({ data: { sources, order, lines } }) => {
  try {
    const clang = await compiler;
    const built = await compileProgram(clang, await library, sources, { fetchProgress });
    const table = built.wasm && lines ? await lineTable(clang, built.wasm, order) : null;
    postMessage({ result: { ...built, table } });
  } catch (error) {
    postMessage({ result: { wasm: null, table: null, output: `The compiler failed: ${error}`, diagnostics: [] } });
  }
};
