// node web/compiler/sources-json.mjs CATALOG.json PROGRAM : the program's
// own source files as they are, {"programs/NAME/main.cpp": text, ...} in
// the catalog's order, for the page's editor (and its Reset).
import { readFileSync } from 'node:fs';
import path from 'node:path';

const [catalog, program] = process.argv.slice(2);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const { sources } = JSON.parse(readFileSync(catalog, 'utf8')).programs.find((entry) => entry.program === program);
const files = Object.fromEntries(sources.map((file) => [file, readFileSync(path.join(root, file), 'utf8')]));
process.stdout.write(JSON.stringify(files));
