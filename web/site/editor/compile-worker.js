// The page's compiler in a worker of its own, so that typing and the
// terminal stay responsive while it works. One message in:
//   {sources: {path: text}, order: [path, ...], lines: whether the line table is wanted,
//    asyncify: boolean}
// messages out: {progress: {done, total}} while the compiler is fetched,
// then {result: {wasm, table, output, diagnostics}} (table null when not wanted:
// a checked run marks no line, and the table takes a third of a compile's time).
// With `asyncify` (a browser without JavaScript Promise Integration) the
// program is rewritten for its waits (asyncify.js); binaryen is fetched only then.
import { asyncify } from './asyncify.js';
import { compileProgram } from './compile.js';
import { lineTable } from './line-table.js';

const compiler = import('../compiler/gen/bundle.js');
const library = Promise.all([
  fetch('../compiler/course.a').then((response) => response.arrayBuffer()),
  fetch('../compiler/headers.json').then((response) => response.json()),
]).then(([archive, headers]) => ({ archive: new Uint8Array(archive), headers }));
let binaryen = null;

const fetchProgress = ({ totalLength, doneLength }) => postMessage({ progress: { done: doneLength, total: totalLength } });

onmessage = async ({ data: { sources, order, lines, asyncify: rewrite } }) => {
  try {
    if (rewrite) binaryen ??= import('../compiler/binaryen/index.js').then((loaded) => loaded.default);
    const clang = await compiler;
    const built = await compileProgram(clang, await library, sources, { fetchProgress });
    const table = built.wasm && lines ? await lineTable(clang, built.wasm, order) : null;
    const program = built.wasm && rewrite ? asyncify(await binaryen, built.wasm, table) : { wasm: built.wasm, table };
    postMessage({ result: { ...built, ...program } });
  } catch (error) {
    postMessage({ result: { wasm: null, table: null, output: `The compiler failed: ${error}`, diagnostics: [] } });
  }
};
