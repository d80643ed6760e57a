// node web/tests/integer_exercise.mjs MODULE SITE : the course's Integer in
// WebAssembly, the test exercise tests/programs/integer_exercise.cpp on the
// page's terminal device: the 16-bit results, and a div and a mod by zero
// stopping with 200, the output before delivered and no WebAssembly trap,
// at a location that the page marks at the statement, run as the page runs it.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [modulePath, site] = process.argv.slice(2);
// The page's device tells its events as a browser's CustomEvent, which
// Debian 12's node (18) does not have.
globalThis.CustomEvent ??= class CustomEvent extends Event {
  constructor(type, init = {}) {
    super(type, init);
    this.detail = init.detail ?? null;
  }
};
const { TerminalDevice } = await import(pathToFileURL(`${site}/device.js`));
const { emscriptenProgram } = await import(pathToFileURL(`${site}/course-program.js`));

// The exercise's table of code offsets to its lines, made by web/line-table
// as the site's are, and the line of its statement that holds `code`.
const root = fileURLToPath(new URL('../..', import.meta.url));
const source = 'tests/programs/integer_exercise.cpp';
const lineOf = (code) => readFileSync(`${root}/${source}`, 'latin1').split('\n').findIndex((line) => line.includes(code)) + 1;
const folder = mkdtempSync(join(tmpdir(), 'integer-exercise-'));
const catalog = join(folder, 'catalog.json');
writeFileSync(catalog, JSON.stringify({ programs: [{ program: 'integer_exercise', sources: [source] }] }));
const table = JSON.parse(execFileSync(`${root}/web/line-table`, [catalog, dirname(modulePath), 'integer_exercise'],
                                      { encoding: 'utf8' }));
rmSync(folder, { recursive: true });
const program = emscriptenProgram('integer_exercise', (await import(pathToFileURL(modulePath))).default,
                                  readFileSync(modulePath.replace(/\.mjs$/, '.wasm')), table);

// As the page runs it: what the terminal shows (the typed line echoed, each
// line end as the device's line discipline shows it), the exit code, and
// the line the page marks for a run-time error (0 for none).
function run(typed) {
  const shown = [];
  const device = new TerminalDevice('integer_exercise', (bytes) => shown.push(...bytes));
  let marked = 0;
  device.addEventListener('run-time-error', ({ detail }) => {
    marked = program.lines.locate([detail.offset, ...detail.callers])?.at[1] ?? 0;
  });
  return new Promise((resolve) => {
    device.addEventListener('end', ({ detail }) => resolve({
      text: Buffer.from(shown).toString('latin1').replaceAll('\r\r\n', '\r\n'), code: detail.code, marked }));
    program.start(device).catch((reason) => resolve({ text: '', code: `failed: ${reason}`, marked }));
    device.type(typed);
  });
}

const before = '24464\r\nat most 30000\r\n24\r\n';
const cases = [
  { typed: '300 7 7\r', shown: `300 7 7\r\n${before}42\r\n6\r\n`, code: 0 },
  { typed: '-32768 -1 -1\r', shown: '-32768 -1 -1\r\n0\r\nat most 30000\r\n0\r\n-32768\r\n0\r\n', code: 0 },
  { typed: '300 0 7\r', shown: new RegExp(`^300 0 7\r\n${before}Runtime error 200 at ([0-9A-F]{4}:[0-9A-F]{4})\\.\r\n$`),
    code: 200, statement: 'a / b' },
  { typed: '300 7 0\r', shown: new RegExp(`^300 7 0\r\n${before}42\r\nRuntime error 200 at ([0-9A-F]{4}:[0-9A-F]{4})\\.\r\n$`),
    code: 200, statement: 'a % c' },
];

let failed = 0;
for (const { typed, shown, code, statement } of cases) {
  const result = await run(typed);
  const match = shown instanceof RegExp ? result.text.match(shown) : result.text === shown;
  if (!match || result.code !== code) {
    failed += 1;
    console.error(`${JSON.stringify(typed)}: shown ${JSON.stringify(result.text)}, exit ${result.code}`);
  } else if (statement && result.marked !== lineOf(statement)) {
    failed += 1;
    console.error(`${JSON.stringify(typed)}: ${match[1]} marks line ${result.marked}, not ${lineOf(statement)}`);
  }
}
console.log(`integer exercise in WebAssembly: ${cases.length - failed} of ${cases.length} cases as expected`);
process.exit(failed === 0 ? 0 : 1);
