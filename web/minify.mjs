// node web/minify.mjs TERSER_DIR IN.js OUT.js : a program's ES module as the
// site carries it, minified (the build's copy keeps its names and layout
// for reading; the link's -g keeps the debug information and with it that).
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [terserDir, source, target] = process.argv.slice(2);
const { minify } = await import(pathToFileURL(path.join(terserDir, 'dist', 'bundle.min.js')).href);
const result = await minify(fs.readFileSync(source, 'utf8'), { module: true, compress: true, mangle: true });
fs.writeFileSync(target, result.code);
