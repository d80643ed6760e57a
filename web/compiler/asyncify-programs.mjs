// node web/compiler/asyncify-programs.mjs BINARYEN_PACKAGE DIR NAME... : the
// course's programs as build-programs.mjs left them in DIR, rewritten by
// binaryen's Asyncify as the page rewrites a student's for a browser without
// JavaScript Promise Integration (asyncify.js), for the page's Check there:
//   DIR/NAME.asyncify.wasm        the program, without its debug information
//   DIR/NAME.asyncify.lines.json  its line table, moved with its calls
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { asyncify } from '../site/editor/asyncify.js';

const [binaryenPackage, dir, ...names] = process.argv.slice(2);
const { default: binaryen } = await import(pathToFileURL(path.join(binaryenPackage, 'index.js')));

for (const name of names) {
  const wasm = readFileSync(path.join(dir, `${name}.wasm`));
  const table = JSON.parse(readFileSync(path.join(dir, `${name}.lines.json`), 'utf8'));
  const rewritten = asyncify(binaryen, wasm, table);
  writeFileSync(path.join(dir, `${name}.asyncify.wasm`), rewritten.wasm);
  writeFileSync(path.join(dir, `${name}.asyncify.lines.json`), JSON.stringify(rewritten.table));
}
