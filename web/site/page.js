// The page: the list of programs, and the chosen one running in a terminal.
import { Terminal } from './xterm/xterm.mjs';
import { TerminalDevice } from './device.js';

// A crashed instance (a trap in the .wasm): what a shell shows for SIGABRT.
const ABNORMAL_END = 134;
const FONT = '"Course Mono"';

const terminalElement = document.getElementById('terminal');
const statusLine = document.getElementById('status');
const againButton = document.getElementById('again');

// The program's name given in the address, if any.
function chosenProgram() {
  return new URLSearchParams(window.location.search).get('program');
}

async function showList(chosen) {
  const response = await fetch('programs.json');
  const programs = await response.json();
  const list = document.getElementById('programs');
  for (const { name, description } of programs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = `?program=${encodeURIComponent(name)}`;
    link.textContent = name;
    const text = document.createElement('span');
    text.className = 'description';
    text.textContent = description;
    item.append(link, text);
    if (name === chosen) item.className = 'current';
    list.append(item);
  }
  return programs.map((program) => program.name);
}

async function openTerminal() {
  // xterm.js measures the font's cells when it opens: the font comes first.
  await document.fonts.load(`16px ${FONT}`);
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    fontFamily: `${FONT}, monospace`,
    fontSize: 16,
    cursorBlink: true,
    scrollback: 0,
    theme: { background: '#000000', foreground: '#aaaaaa' },
  });
  terminal.open(terminalElement);
  return terminal;
}

// One run: a fresh instance of the program's module on a fresh device.
function run(name, createProgram, terminal, keys) {
  terminalElement.removeAttribute('data-exit-code');
  terminal.reset();
  terminal.focus();
  againButton.hidden = true;
  statusLine.textContent = 'Running.';
  const device = new TerminalDevice(name, (bytes) => terminal.write(bytes));
  keys.device = device;
  let ended = false;
  const end = (code, how) => {
    if (ended) return;
    ended = true;
    keys.device = null;
    terminalElement.setAttribute('data-exit-code', String(code));
    statusLine.textContent = `${how}: exit code ${code}.`;
    againButton.hidden = false;
  };
  const started = createProgram({
    device,
    noInitialRun: true,
    onExit: (code) => end(code, 'The program has ended'),
    onAbort: () => end(ABNORMAL_END, 'The program has stopped abnormally'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  started.then(async (instance) => {
    const code = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
    instance.ccall('exit', null, ['number'], [code]);
  }).catch((reason) => {
    // An exit unwinds the instance's stack with an exception of its own,
    // which carries the code (onExit is not called while main's call is open).
    if (reason?.name !== 'ExitStatus') throw reason;
    end(reason.status, 'The program has ended');
  });
}

async function start() {
  const chosen = chosenProgram();
  // The program's module loads while the list is made.
  const moduleLoad = chosen && /^[a-z0-9_]+$/.test(chosen) ? import(`./programs/${chosen}.js`) : null;
  const names = await showList(chosen);
  if (!chosen) return;
  const session = document.getElementById('session');
  session.hidden = false;
  document.getElementById('title').textContent = chosen;
  if (!names.includes(chosen)) {
    statusLine.textContent = `There is no program named “${chosen}”.`;
    terminalElement.hidden = true;
    return;
  }
  document.title = `${chosen} — the console course`;
  const [program, terminal] = await Promise.all([moduleLoad, openTerminal()]);
  // Keys go to the device of the run in progress; after its end, nowhere.
  const keys = { device: null };
  terminal.onData((text) => keys.device?.type(text));
  againButton.addEventListener('click', () => run(chosen, program.default, terminal, keys));
  run(chosen, program.default, terminal, keys);
}

start();
