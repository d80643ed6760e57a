// node web/compiler/build-programs.mjs CLANG_PACKAGE LIBRARY_DIR CATALOG.json OUT_DIR NAME... :
// the course's programs built as a student's Run builds an edit (compile.js
// and line-table.js, the course's libraries of build-library.mjs), from
// their unchanged sources, so that the page's Check runs the course's
// program without compiling it, in the same harness as the student's:
//   OUT_DIR/NAME.wasm         the program, with its debug information
//   OUT_DIR/NAME.lines.json   its line table, as a Run makes it
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { compileProgram } from '../site/editor/compile.js';
import { lineTable } from '../site/editor/line-table.js';

const [clangPackage, libraryDir, catalog, outDir, ...names] = process.argv.slice(2);
const clang = await import(pathToFileURL(path.join(clangPackage, 'gen/bundle.js')));
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const library = {
  archive: new Uint8Array(readFileSync(path.join(libraryDir, 'course.a'))),
  headers: JSON.parse(readFileSync(path.join(libraryDir, 'headers.json'), 'utf8')),
};
const { programs } = JSON.parse(readFileSync(catalog, 'utf8'));

for (const name of names) {
  const { sources } = programs.find((entry) => entry.program === name);
  const files = Object.fromEntries(sources.map((file) => [file, readFileSync(path.join(root, file), 'utf8')]));
  const built = await compileProgram(clang, library, files);
  if (!built.wasm) {
    process.stderr.write(`${name}: ${built.output}`);
    process.exit(1);
  }
  writeFileSync(path.join(outDir, `${name}.wasm`), built.wasm);
  writeFileSync(path.join(outDir, `${name}.lines.json`), JSON.stringify(await lineTable(clang, built.wasm, sources)));
}
