// The course page: without ?program= the list of exercises; with it, the
// exercise (the catalog's texts and its source) and its program running in
// a terminal, the statement it waits in or failed at marked in the source.
import { TerminalDevice } from './device.js';
import { SourceView } from './source-view.js';
import { CodeLines } from './code-lines.js';
import { fitTerminal } from './terminal-fit.js';
import { callerOffset } from './code-offset.js';
import { attachEditor } from './editor/hook.js';

// A crashed instance (a trap in the .wasm): what a shell shows for SIGABRT.
const ABNORMAL_END = 134;
// Ctrl-\ in line mode: SIGQUIT's end as a shell shows it, 128 + 3.
const DEATH_BY_QUIT = 131;
const FONT = '"Course Mono"';
// The key that takes the focus out of the terminal: one no program reads
// (Tab and Esc are the programs' keys).
const LEAVE_KEY = 'F6';
// The PC's sixteen text colours, in the ANSI order the screen's renderer uses.
const PC_COLOURS = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
// Backspace at a row's start goes back over a wrapped line's end, as tmux
// does (xterm.js's reverse wraparound).
const REVERSE_WRAPAROUND = '\x1b[?45h';
const ERROR_LINE = /Runtime error \d+ at [0-9A-F]{4}:[0-9A-F]{4}/g;

const terminalElement = document.getElementById('terminal');
const statusLine = document.getElementById('status');
const againButton = document.getElementById('again');
const runBar = document.getElementById('run-bar');

// The program's name given in the address, if any.
function chosenProgram() {
  return new URLSearchParams(window.location.search).get('program');
}

function fillList(list, programs, chosen) {
  for (const { program, summary } of programs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = `?program=${encodeURIComponent(program)}`;
    link.textContent = program;
    if (program === chosen) link.setAttribute('aria-current', 'page');
    const text = document.createElement('span');
    text.className = 'summary';
    text.textContent = summary;
    item.append(link, text);
    list.append(item);
  }
}

// The catalog's texts of the exercise.
function describe(entry) {
  document.getElementById('summary').textContent = entry.summary;
  document.getElementById('reads').textContent = entry.reads;
  const [command, ...shown] = entry.example.split('\n');
  document.getElementById('example').textContent = [`$ ${command}`, ...shown].join('\n');
  document.getElementById('exit-codes').textContent = entry.exit_codes;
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
    screenReaderMode: true,
    theme: { ...PC_COLOURS, background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  terminal.open(terminalElement);
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.key !== LEAVE_KEY) return true;
    if (event.type === 'keydown') {
      event.preventDefault();
      againButton.focus();
    }
    return false;
  });
  const fit = () => fitTerminal(terminal, terminalElement, runBar);
  fit();
  window.addEventListener('resize', fit);
  return terminal;
}

// The terminal's drawing side. The program starts while the terminal still
// opens: what it writes meanwhile waits for the terminal.
class Screen {
  constructor() {
    this.terminal = null;
    this.waiting = [REVERSE_WRAPAROUND];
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
    this.terminal.write(REVERSE_WRAPAROUND);
    this.terminal.focus();
  }
}

// The last run-time error line the program wrote, if any.
class ErrorWatch {
  constructor() {
    this.decoder = new TextDecoder();
    this.tail = '';
  }

  see(bytes) {
    this.tail = (this.tail + this.decoder.decode(bytes, { stream: true })).slice(-200);
  }

  last() {
    return [...this.tail.matchAll(ERROR_LINE)].pop()?.[0] ?? null;
  }
}

// Each wait for input marks the statement that waits; its end takes the
// mark away, unless the program waits again at once (a screen program
// between two keys), which would only make it flicker.
function markWaits(device, lines, source) {
  const wait = device.waitForInput.bind(device);
  let waits = 0;
  device.waitForInput = (timeoutMs) => {
    // A look without waiting (timeout 0) is no wait.
    if (timeoutMs === 0) return wait(timeoutMs);
    const number = ++waits;
    const caller = lines.caller();
    if (caller) source.mark(...caller);
    const result = wait(timeoutMs);
    result.then(() => requestAnimationFrame(() => {
      if (waits === number && device.running) source.mark();
    }));
    return result;
  };
}

// One run: a fresh instance of the program's module on a fresh device. A
// new run leaves the one before it where it is: its keys and its screen
// are gone, as a killed program's.
let currentRun = 0;
function run(exercise, screen, keys) {
  const { name, program, lines, source } = exercise;
  const thisRun = ++currentRun;
  const current = () => thisRun === currentRun;
  terminalElement.removeAttribute('data-exit-code');
  screen.reset();
  source.mark();
  statusLine.textContent = 'Running.';
  const errors = new ErrorWatch();
  const device = new TerminalDevice(name, (bytes) => {
    if (!current()) return;
    errors.see(bytes);
    screen.write(bytes);
  }, { onQuit: () => end(DEATH_BY_QUIT, 'The program has ended by Ctrl-\\ (SIGQUIT)') });
  device.running = true;
  markWaits(device, lines, { mark: (...at) => current() && source.mark(...at) });
  keys.device = device;
  let ended = false;
  function end(code, how) {
    if (ended || !current()) return;
    ended = true;
    device.running = false;
    keys.device = null;
    source.mark();
    screen.whenDrawn(() => {
      if (!current()) return;
      const error = code !== 0 ? errors.last() : null;
      const at = error && lines.at(parseInt(error.slice(-9).replace(':', ''), 16));
      if (at) source.mark(...at);
      terminalElement.setAttribute('data-exit-code', String(code));
      statusLine.textContent = at ? `${error}: ${source.name(...at)}` : `${how}: exit code ${code}.`;
      againButton.focus();
    });
  }
  const started = program.create({
    device,
    callerOffset,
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
    if (!ended) instance.ccall('exit', null, ['number'], [code]);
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

async function fetchJson(address) {
  return JSON.parse(new TextDecoder().decode(await fetchBytes(address)));
}

async function showExercise(chosen, catalogLoad) {
  // The program's module and its .wasm, its source, xterm.js and the
  // catalog load side by side; the program starts first, the terminal
  // opens while it compiles.
  const known = /^[a-z0-9_]+$/.test(chosen);
  const files = known
    ? Promise.all([import(`./programs/${chosen}.js`), fetchBytes(`./programs/${chosen}.wasm`),
      fetchJson(`./programs/${chosen}.lines.json`)])
    : Promise.reject(new Error('no such name'));
  const sourceLoad = known ? fetchJson(`./programs/${chosen}.source.json`) : null;
  const xtermLoad = import('./xterm/xterm.mjs');
  document.getElementById('exercise').hidden = false;
  const title = document.getElementById('title');
  title.hidden = false;
  title.textContent = chosen;
  let exercise;
  try {
    const [module, wasm, table] = await files;
    exercise = {
      name: chosen,
      program: { create: module.default, wasm },
      lines: new CodeLines(table),
      source: new SourceView(document.getElementById('source')),
    };
  } catch {
    statusLine.textContent = `There is no exercise named “${chosen}”.`;
    document.getElementById('about').hidden = true;
    terminalElement.hidden = true;
    return;
  }
  document.title = `${chosen} — the console course`;
  const screen = new Screen();
  // Keys go to the device of the run in progress; after its end, nowhere.
  const keys = { device: null };
  run(exercise, screen, keys);
  // The texts come while the program starts.
  sourceLoad.then(({ files: sources }) => exercise.source.show(sources));
  catalogLoad.then((catalog) => describe(catalog.programs.find((entry) => entry.program === chosen)));
  const terminal = await openTerminal(xtermLoad);
  terminal.onData((text) => keys.device?.type(text));
  screen.attach(terminal);
  // The course's program, or the student's own once it ran.
  let shown = exercise;
  againButton.addEventListener('click', () => run(shown, screen, keys));
  attachEditor({
    name: chosen,
    sourceView: exercise.source.container,
    runEdited: (edited) => run(shown = edited, screen, keys),
    stopRun: () => { ++currentRun; keys.device = null; },
    say: (text) => { screen.reset(); screen.write(text); },
    status: (text) => { statusLine.textContent = text; },
  });
}

async function start() {
  const chosen = chosenProgram();
  const catalogLoad = fetchJson('catalog.json');
  const listed = catalogLoad.then(({ programs }) => {
    fillList(document.getElementById(chosen ? 'menu-list' : 'list'), programs, chosen);
  });
  if (chosen) {
    document.getElementById('menu').hidden = false;
    await showExercise(chosen, catalogLoad);
  } else {
    document.getElementById('list-page').hidden = false;
  }
  await listed;
}

start();
