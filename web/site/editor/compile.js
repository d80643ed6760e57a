// A student's program compiled by the page's compiler (@yowasp/clang), in
// a worker of the page or in node alike: only the student's files are
// compiled, against the course's headers, and linked with the course's
// libraries as the site's build compiled them (web/compiler/build-library.mjs).
import { COMPILE_FLAGS } from './compile-flags.js';
import { MEMORY_LIMIT_MIB } from './run-limits.js';

// A program's stack, as the site's own programs have; its memory grows up
// to the limit, past which an allocation fails (and the program stops).
const LINK_FLAGS = ['-Wl,-z,stack-size=262144', `-Wl,--max-memory=${MEMORY_LIMIT_MIB * 2 ** 20}`];
const PROGRAM = 'program.wasm';
// clang's diagnostics: "file:line:column: error: message".
const DIAGNOSTIC = /^([^:\n]+):(\d+):(\d+): (error|warning|fatal error): (.*)$/gm;

// {"a/b.h": text} as the compiler's file tree {a: {"b.h": text}}.
function treeOf(files) {
  const tree = {};
  for (const [file, text] of Object.entries(files)) {
    const parts = file.split('/');
    let node = tree;
    for (const part of parts.slice(0, -1)) node = node[part] ??= {};
    node[parts.at(-1)] = text;
  }
  return tree;
}

export function parseDiagnostics(text) {
  return [...text.matchAll(DIAGNOSTIC)].map(([, file, line, column, kind, message]) => ({
    file, line: Number(line), column: Number(column), kind, message,
  }));
}

// sources: {path: text} of the program's own files (the catalog's paths).
// Resolves to {wasm} or {wasm: null}; either way `output`, the compiler's
// text, and `diagnostics`, its errors and warnings.
export async function compileProgram(clang, library, sources, options = {}) {
  const tree = treeOf({ ...library.headers, ...sources });
  tree['course.a'] = library.archive;
  const units = Object.keys(sources).filter((file) => file.endsWith('.cpp'));
  const chunks = [];
  const collect = (bytes) => { if (bytes) chunks.push(new TextDecoder().decode(bytes, { stream: true })); };
  let wasm = null;
  // The compiler's own files, fetched at its first use (the driver's own
  // first step would fetch them without a word).
  await clang.runLLVM(null, {}, { fetchProgress: options.fetchProgress ?? (() => {}) });
  try {
    const files = await clang.runClang(
      ['clang++', ...COMPILE_FLAGS, '-fdiagnostics-color=never', ...units, 'course.a', ...LINK_FLAGS, '-o', PROGRAM],
      tree, { stdout: collect, stderr: collect });
    wasm = files[PROGRAM];
  } catch (error) {
    // The compiler's own end with a failure status: its text says why.
    if (error?.code === undefined) throw error;
  }
  const output = chunks.join('');
  return { wasm, output, diagnostics: parseDiagnostics(output) };
}
