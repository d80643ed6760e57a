// node web/highlight-sources.mjs HIGHLIGHT_JS_DIR CATALOG.json PROGRAM : the
// program's sources (the catalog's list) as the page's source view shows them, one entry of
// highlighted HTML a line, as JSON:
//   {"files": [{"path": SOURCE, "lines": [HTML, ...]}, ...]}
// Highlighted at build time, so the page carries no highlighter.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const [highlightDir, catalog, program] = process.argv.slice(2);
const { sources } = JSON.parse(readFileSync(catalog, 'utf8')).programs.find((p) => p.program === program);
const { default: hljs } = await import(pathToFileURL(join(highlightDir, 'es/core.js')));
const { default: cpp } = await import(pathToFileURL(join(highlightDir, 'es/languages/cpp.js')));
hljs.registerLanguage('cpp', cpp);

// A span may run over several lines (a block comment): each line closes
// what is open at its end and opens it again at the next one's start.
function lines(html) {
  const result = [];
  const open = [];
  let line = '';
  for (const token of html.split(/(<span[^>]*>|<\/span>|\n)/)) {
    if (token === '\n') {
      result.push(line + '</span>'.repeat(open.length));
      line = open.join('');
    } else {
      if (token.startsWith('<span')) open.push(token);
      else if (token === '</span>') open.pop();
      line += token;
    }
  }
  if (line !== '' || result.length === 0) result.push(line);
  return result;
}

const files = sources.map((path) => {
  const text = readFileSync(join(root, path), 'utf8').replace(/\n$/, '');
  return { path, lines: lines(hljs.highlight(text, { language: 'cpp' }).value) };
});
process.stdout.write(JSON.stringify({ files }));
