// A student's program for a browser without WebAssembly's JavaScript Promise
// Integration (promise-integration.js): rewritten after linking by
// binaryen's Asyncify pass, so that its one wait for a key unwinds its
// stack to the page and rewinds it when the key has come (program-waits.js).
// The rewrite moves all of the code, and its debug information no longer
// holds: the line table, taken before it, moves with the calls, which are
// the places a stack trace names (the waiting and the failing statement).
import { CodeLines } from '../code-lines.js';
import { callSites } from './wasm-code.js';

// The import at which a program waits (wasi-program.js), the only one that unwinds.
const WAITING_IMPORT = 'env.course_device_wait';

// binaryen: the npm package's module; wasm and table (or null) as the compile made them.
export function asyncify(binaryen, wasm, table) {
  binaryen.setDebugInfo(false);
  binaryen.setPassArgument('asyncify-imports', WAITING_IMPORT);
  const module = binaryen.readBinary(wasm);
  let rewritten;
  try {
    module.runPasses(['asyncify', 'strip-debug']);
    rewritten = module.emitBinary();
  } finally {
    module.dispose();
  }
  return { wasm: rewritten, table: table && movedTable(table, wasm, rewritten) };
}

// The table's lines of the calls before, at the same calls after: the pass
// keeps each function's calls in their order. A function whose calls do not
// match names no line.
export function movedTable(table, before, after) {
  const lines = new CodeLines(table);
  const now = callSites(after);
  const ranges = [];
  callSites(before).forEach((calls, i) => {
    const moved = now[i];
    if (moved?.length !== calls.length || calls.some(({ callee }, k) => moved[k].callee !== callee)) return;
    calls.forEach(({ start }, k) => {
      const line = lines.at(start);
      if (line) ranges.push([moved[k].start, ...line], [moved[k].end, -1, 0]);
    });
  });
  return { files: table.files, ranges };
}
