// The student's edit in Debian's Firefox ESR, driven by puppeteer-core over
// WebDriver BiDi (no geckodriver): digits edited to count the digits but not
// the minus, compiled, run and checked in the page, and a run-time error
// marked; in the Firefox as installed, and with WebAssembly's JavaScript
// Promise Integration switched off, as Firefox ESR 140 is (the programs then
// rewritten by binaryen's Asyncify).
//   node web/tests/firefox_test.mjs SITE_ADDRESS SOURCE_TREE
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

const [address, tree] = process.argv.slice(2);
const digits = readFileSync(`${tree}/programs/digits/main.cpp`, 'utf8');
const counted = 'write_integer(static_cast<std::int32_t>(number_text.length()));';
const digitsOnly = digits.replace(counted, 'write_integer(static_cast<std::int32_t>(number_text.length()) - (number < 0));');
// Generous: the first Run fetches the compiler.
const WAIT_MS = 240000;
const PROMISE_INTEGRATION = 'javascript.options.wasm_js_promise_integration';

async function runEdits(prefs) {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    defaultViewport: { width: 1400, height: 1000 }, extraPrefsFirefox: prefs });
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.log(`page: ${message.text()}`));
    page.on('pageerror', (error) => console.log(`page: ${error.message}`));
    const terminalText = () => page.evaluate(() => Array.from(document.querySelectorAll('.xterm-rows > div'),
      (row) => row.textContent.replaceAll('\xa0', ' ')).join('\n'));
    // Asked again and again from here: a wait inside the page would outlast
    // the protocol's own time limit.
    async function until(condition, what, ...args) {
      for (const deadline = Date.now() + WAIT_MS; Date.now() < deadline;) {
        if (await page.evaluate(condition, ...args)) return;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      const said = await page.evaluate(() => [document.getElementById('status').textContent,
        document.getElementById('compile-errors')?.textContent]);
      throw new Error(`waited in vain for ${what}; the status and the compiler: ${said.join('\n')}\nthe terminal:\n${await terminalText()}`);
    }
    const waitForText = (text) => until((wanted) => Array.from(document.querySelectorAll('.xterm-rows > div'),
      (row) => row.textContent.replaceAll('\xa0', ' ')).join('\n').includes(wanted), text, text);
    const compiles = () => page.evaluate(() => Number(document.getElementById('editor-bar').dataset.compiles ?? 0));
    const click = (name) => page.evaluate((text) => Array.from(document.querySelectorAll('button'))
      .find((button) => button.textContent === text).click(), name);
    const typeInTerminal = async (text) => {
      await page.focus('.xterm-helper-textarea');
      await page.keyboard.type(text);
      await page.keyboard.press('Enter');
    };
    async function runEdit(text) {
      await page.waitForSelector('#editor .cm-content', { timeout: WAIT_MS });
      await page.focus('#editor .cm-content');
      await page.keyboard.down('Control');
      await page.keyboard.press('a');
      await page.keyboard.up('Control');
      await page.evaluate((replacement) => document.execCommand('insertText', false, replacement), text);
      const before = await compiles();
      await click('Run');
      await until((count) => Number(document.getElementById('editor-bar').dataset.compiles) > count,
        'the compile', before);
    }

    await page.goto(`${address}?program=digits&seed=7&cases=20`);
    await waitForText('введите натуральное число');
    await click('Edit');
    const jspi = await page.evaluate(() => typeof WebAssembly.Suspending === 'function');
    if (prefs[PROMISE_INTEGRATION] === false) assert.equal(jspi, false, 'the switch turns it off');
    await runEdit(digitsOnly);
    await waitForText('введите натуральное число');
    await typeInTerminal('-5');
    await waitForText('цифр 1');
    await click('Check');
    await until(() => Number(document.getElementById('editor-bar').dataset.checks) > 0, 'the check');
    const report = await page.evaluate(() => document.getElementById('check-report').textContent);
    assert.match(report, /The smallest input that differs \(item 1, a whole number: edge values\):\n {2}-1\\n\n/);

    await runEdit(`\n\n${digits}`);
    await waitForText('введите натуральное число');
    await typeInTerminal('12a');
    await until(() => document.getElementById('terminal').dataset.exitCode === '106', 'the stop');
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(status, /^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}: main\.cpp, line 13$/);
    const marked = await page.evaluate(() => Array.from(document.querySelectorAll('#editor .cm-line'))
      .map((line, i) => [line.dataset.mark, i + 1]).filter(([mark]) => mark === 'running-line').map(([, i]) => i));
    assert.deepEqual(marked, [13]);
    await click('Reset');
    console.log(`firefox ${await browser.version()}, ${jspi ? 'with' : 'without'} JavaScript Promise Integration: ` +
      'an edit runs and is checked, its run-time error is marked: ok');
  } finally {
    await browser.close();
  }
}

try {
  await runEdits({});
  await runEdits({ [PROMISE_INTEGRATION]: false });
} catch (error) {
  console.error(error);
  process.exitCode = 1;
}
