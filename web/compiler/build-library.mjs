// node web/compiler/build-library.mjs CLANG_PACKAGE OUT_DIR : the course's
// libraries (terminal/ with its browser system part, console/, screen/)
// compiled by the page's own compiler, so that a Run in the page compiles
// only the student's files and links against them:
//   OUT_DIR/course.a       every object, one archive
//   OUT_DIR/headers.json   {"console/console.h": text, ...}: what a
//                          student's file may include
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { COMPILE_FLAGS } from '../site/editor/compile-flags.js';

const [clangPackage, outDir] = process.argv.slice(2);
const { runClang, runLLVM } = await import(pathToFileURL(path.join(clangPackage, 'gen/bundle.js')));
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
// The floors below the programs, and the system part for the page.
const FOLDERS = ['terminal', 'terminal/browser', 'console', 'screen'];

const tree = {};
const headers = {};
const sources = [];
for (const folder of FOLDERS) {
  let node = tree;
  for (const part of folder.split('/')) node = node[part] ??= {};
  for (const name of readdirSync(path.join(root, folder))) {
    const file = `${folder}/${name}`;
    if (name.endsWith('.h')) headers[file] = readFileSync(path.join(root, file), 'utf8');
    if (name.endsWith('.cpp')) sources.push(file);
    if (name.endsWith('.h') || name.endsWith('.cpp')) node[name] = readFileSync(path.join(root, file), 'utf8');
  }
}

const failed = (error) => {
  process.stderr.write(`${error.message}\n`);
  process.exit(1);
};
const quiet = { stdout: (bytes) => bytes && process.stderr.write(bytes), stderr: (bytes) => bytes && process.stderr.write(bytes) };
// The compiler's files, without a word of their loading.
await runLLVM(null, {}, { fetchProgress: () => {} });
// One object per source, named by its path, so that two folders' files of
// the same name stay apart.
const objects = [];
let files = tree;
for (const source of sources) {
  const object = source.replaceAll('/', '_').replace(/\.cpp$/, '.o');
  files = await runClang(['clang++', ...COMPILE_FLAGS, '-c', source, '-o', object], files, quiet).catch(failed);
  objects.push(object);
}
files = await runLLVM(['ar', 'rcs', 'course.a', ...objects], files, quiet).catch(failed);
writeFileSync(path.join(outDir, 'course.a'), files['course.a']);
writeFileSync(path.join(outDir, 'headers.json'), JSON.stringify(headers));
