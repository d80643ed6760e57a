// node web/tests/integer_exercise.mjs MODULE SITE : the course's Integer in
// WebAssembly, the test exercise tests/programs/integer_exercise.cpp on the
// page's terminal device: the 16-bit results, and a div and a mod by zero
// stopping with 200 at a location of their own, the output before delivered
// and no WebAssembly trap.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [modulePath, site] = process.argv.slice(2);
const { TerminalDevice } = await import(pathToFileURL(`${site}/device.js`));
const create = (await import(pathToFileURL(modulePath))).default;
const wasmBinary = readFileSync(modulePath.replace(/\.mjs$/, '.wasm'));

// What the terminal shows (the typed line echoed, each line end as the
// device's line discipline shows it) and the exit code.
function run(typed) {
  const shown = [];
  const device = new TerminalDevice('integer_exercise', (bytes) => shown.push(...bytes));
  const text = () => Buffer.from(shown).toString('latin1').replaceAll('\r\r\n', '\r\n');
  return new Promise((resolve) => {
    const end = (code) => resolve({ text: text(), code });
    create({ device, wasmBinary, noInitialRun: true, onExit: end, onAbort: (why) => end(`abort: ${why}`) })
      .then(async (instance) => {
        device.type(typed);
        const code = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
        instance.ccall('exit', null, ['number'], [code]);
      })
      .catch((reason) => end(reason?.name === 'ExitStatus' ? reason.status : `failed: ${reason}`));
  });
}

const before = '24464\r\nat most 30000\r\n24\r\n';
const cases = [
  { typed: '300 7 7\r', shown: `300 7 7\r\n${before}42\r\n6\r\n`, code: 0 },
  { typed: '-32768 -1 -1\r', shown: '-32768 -1 -1\r\n0\r\nat most 30000\r\n0\r\n-32768\r\n0\r\n', code: 0 },
  { typed: '300 0 7\r', shown: new RegExp(`^300 0 7\r\n${before}Runtime error 200 at ([0-9A-F]{4}:[0-9A-F]{4})\\.\r\n$`), code: 200 },
  { typed: '300 7 0\r', shown: new RegExp(`^300 7 0\r\n${before}42\r\nRuntime error 200 at ([0-9A-F]{4}:[0-9A-F]{4})\\.\r\n$`), code: 200 },
];

let failed = 0;
const locations = new Set();
for (const { typed, shown, code } of cases) {
  const result = await run(typed);
  const match = shown instanceof RegExp ? result.text.match(shown) : result.text === shown;
  if (!match || result.code !== code) {
    failed += 1;
    console.error(`${JSON.stringify(typed)}: shown ${JSON.stringify(result.text)}, exit ${result.code}`);
  }
  if (Array.isArray(match)) locations.add(match[1]);
}
// The div and the mod: each statement its own location.
if (locations.size !== 2) {
  failed += 1;
  console.error(`the div and the mod by zero have ${locations.size} locations: ${[...locations]}`);
}
console.log(`integer exercise in WebAssembly: ${cases.length - failed} of ${cases.length} cases as expected`);
process.exit(failed === 0 ? 0 : 1);
