// The page: the list of programs, and the chosen one running in a terminal.
import { TerminalDevice } from './device.js';

// A crashed instance (a trap in the .wasm): what a shell shows for SIGABRT.
const ABNORMAL_END = 134;
const FONT = '"Course Mono"';
// The PC's sixteen text colours, in the ANSI order the screen's renderer uses.
const PC_COLOURS = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};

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
}

async function openTerminal(xtermLoad) {
  // xterm.js measures the font's cells when it opens: the font comes first.
  const [{ Terminal }] = await Promise.all([xtermLoad, document.fonts.load(`16px ${FONT}`)]);
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    fontFamily: `${FONT}, monospace`,
    fontSize: 16,
    cursorBlink: true,
    scrollback: 0,
    theme: { ...PC_COLOURS, background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  terminal.open(terminalElement);
  return terminal;
}

// The terminal's drawing side. The program starts while the terminal still
// opens: what it writes meanwhile waits for the terminal.
class Screen {
  constructor() {
    this.terminal = null;
    this.waiting = [];
    this.drawnWaiting = [];
  }

  write(bytes) {
    if (this.terminal) this.terminal.write(bytes);
    else this.waiting.push(bytes);
  }

  attach(terminal) {
    this.terminal = terminal;
    for (const bytes of this.waiting) terminal.write(bytes);
    this.waiting = [];
    for (const then of this.drawnWaiting) this.whenDrawn(then);
    this.drawnWaiting = [];
    terminal.focus();
  }

  // Calls `then` once everything written so far is on the page: xterm.js
  // parses writes in chunks and draws them at the next animation frame, so
  // an end announced at once could come before the program's last text.
  whenDrawn(then) {
    if (!this.terminal) {
      this.drawnWaiting.push(then);
      return;
    }
    this.terminal.write('', () => requestAnimationFrame(() => then()));
  }

  reset() {
    if (!this.terminal) return;
    this.terminal.reset();
    this.terminal.focus();
  }
}

// One run: a fresh instance of the program's module on a fresh device.
function run(name, program, screen, keys) {
  terminalElement.removeAttribute('data-exit-code');
  screen.reset();
  againButton.hidden = true;
  statusLine.textContent = 'Running.';
  const device = new TerminalDevice(name, (bytes) => screen.write(bytes));
  keys.device = device;
  let ended = false;
  const end = (code, how) => {
    if (ended) return;
    ended = true;
    keys.device = null;
    screen.whenDrawn(() => {
      terminalElement.setAttribute('data-exit-code', String(code));
      statusLine.textContent = `${how}: exit code ${code}.`;
      againButton.hidden = false;
    });
  };
  const started = program.create({
    device,
    wasmBinary: program.wasm,
    noInitialRun: true,
    onExit: (code) => end(code, 'The program has ended'),
    onAbort: () => end(ABNORMAL_END, 'The program has stopped abnormally'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  // ccall follows main across its waits, and gives what it returns to exit.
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

async function fetchBytes(address) {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  return response.arrayBuffer();
}

async function start() {
  const chosen = chosenProgram();
  // The program's module and its .wasm, xterm.js and the list load side by
  // side; the program starts first, the terminal opens while it compiles.
  const known = chosen && /^[a-z0-9_]+$/.test(chosen);
  const programLoad = known
    ? Promise.all([import(`./programs/${chosen}.js`), fetchBytes(`./programs/${chosen}.wasm`)])
    : Promise.reject(new Error('no such name'));
  const xtermLoad = import('./xterm/xterm.mjs');
  const listShown = showList(chosen);
  if (!chosen) return;
  document.getElementById('session').hidden = false;
  document.getElementById('title').textContent = chosen;
  let program;
  try {
    const [module, wasm] = await programLoad;
    program = { create: module.default, wasm };
  } catch {
    await listShown;
    statusLine.textContent = `There is no program named “${chosen}”.`;
    terminalElement.hidden = true;
    return;
  }
  document.title = `${chosen} — the console course`;
  const screen = new Screen();
  // Keys go to the device of the run in progress; after its end, nowhere.
  const keys = { device: null };
  run(chosen, program, screen, keys);
  const terminal = await openTerminal(xtermLoad);
  terminal.onData((text) => keys.device?.type(text));
  screen.attach(terminal);
  againButton.addEventListener('click', () => run(chosen, program, screen, keys));
}

start();
