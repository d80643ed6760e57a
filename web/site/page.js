// The course page: without ?program= the list of exercises; with it, the
// exercise (the catalog's texts and its source) and its program running in
// a terminal (run-panel.js), the statement it waits in or failed at marked
// in the source.
import { Announcer } from './announcer.js';
import { loadCourseProgram } from './course-program.js';
import { fetchJson } from './fetch.js';
import { RunPanel } from './run-panel.js';
import { Screen } from './screen.js';
import { SourceView } from './source-view.js';
import { openTerminal } from './terminal.js';
import { attachEditor } from './editor/hook.js';

const terminalElement = document.getElementById('terminal');
const statusLine = document.getElementById('status');
const againButton = document.getElementById('again');
const runBar = document.getElementById('run-bar');

// The program's name given in the address, if any.
function chosenProgram() {
  return new URLSearchParams(window.location.search).get('program');
}

// A catalog text as the page shows it: from a capital letter, its
// `backticked` words as code.
function showText(element, text) {
  const capital = text.charAt(0).toUpperCase() + text.slice(1);
  element.replaceChildren(...capital.split('`').map((part, index) => {
    if (index % 2 === 0) return document.createTextNode(part);
    const code = document.createElement('code');
    code.textContent = part;
    return code;
  }));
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
    showText(text, summary);
    item.append(link, text);
    list.append(item);
  }
}

// The catalog's texts of the exercise.
function describe(entry) {
  showText(document.getElementById('summary'), entry.summary);
  showText(document.getElementById('reads'), entry.reads);
  const [command, ...shown] = entry.example.split('\n');
  document.getElementById('example').textContent = [`$ ${command}`, ...shown].join('\n');
  showText(document.getElementById('exit-codes'), entry.exit_codes);
}

// Only an exercise's page needs the terminal's style: loaded, it resolves.
function loadStyle(address) {
  return new Promise((resolve, reject) => {
    const link = document.createElement('link');
    link.rel = 'stylesheet';
    link.href = address;
    link.onload = resolve;
    link.onerror = reject;
    document.head.append(link);
  });
}

async function showExercise(chosen, catalogLoad) {
  // The program's module and its .wasm, its source, xterm.js and the
  // catalog load side by side; the program starts first, the terminal
  // opens while it compiles.
  const known = /^[a-z0-9_]+$/.test(chosen);
  const programLoad = known ? loadCourseProgram(chosen) : Promise.reject(new Error('no such name'));
  const sourceLoad = known ? fetchJson(`./programs/${chosen}.source.json`) : null;
  const xtermLoad = Promise.all([import('./xterm/xterm.mjs'), loadStyle('xterm/xterm.css')])
    .then(([xterm]) => xterm);
  document.getElementById('exercise').hidden = false;
  const title = document.getElementById('title');
  title.hidden = false;
  title.textContent = chosen;
  let program;
  try {
    program = await programLoad;
  } catch {
    statusLine.textContent = `There is no exercise named “${chosen}”.`;
    document.getElementById('about').hidden = true;
    terminalElement.hidden = true;
    document.getElementById('leave').hidden = true;
    document.getElementById('exercise').removeAttribute('data-settling');
    return;
  }
  document.title = `${chosen} — the console course`;
  const source = new SourceView(document.getElementById('source'));
  const screen = new Screen();
  const panel = new RunPanel({ screen, element: terminalElement, status: statusLine, marks: source });
  // At each wait, once what came before it is drawn, what changed is told.
  // The course's program, or the student's own once it ran (editor/hook.js).
  let shown = program;
  const announcer = new Announcer(document.getElementById('announce'), (at) => shown.lines.name(at));
  let terminal = null;
  panel.addEventListener('wait', ({ detail }) => {
    screen.whenDrawn(() => terminal && announcer.wait(terminal, detail.location));
  });
  panel.run(program);
  // The texts come while the program starts.
  const texts = [sourceLoad.then(({ files }) => source.show(files)),
    catalogLoad.then((catalog) => describe(catalog.programs.find((entry) => entry.program === chosen)))];
  terminal = await openTerminal({
    xtermLoad, element: terminalElement, runBar, leave: againButton, takesTab: () => panel.running,
  });
  Promise.allSettled(texts).then(() => document.getElementById('exercise').removeAttribute('data-settling'));
  terminal.onData((text) => panel.type(text));
  screen.attach(terminal);
  terminal.focus();
  document.getElementById('leave').addEventListener('click', () => againButton.focus());
  againButton.addEventListener('click', () => {
    announcer.reset();
    panel.run(shown);
    terminal.focus();
  });
  attachEditor({
    name: chosen,
    sourceView: source.container,
    runEdited: (edited, marks) => {
      announcer.reset();
      panel.marks = marks;
      panel.run(shown = edited);
      terminal.focus();
    },
    stopRun: () => panel.current?.stop(),
    endEditedRun: (why) => {
      if (shown === program || !panel.running) return;
      panel.current.stop();
      statusLine.textContent = `The program was ended by ${why}.`;
    },
    say: (text) => { screen.reset(); screen.write(text); },
    status: (text) => { statusLine.textContent = text; },
  });
}

// Esc closes the menu of exercises, the focus back on its button.
function closeMenuByEsc(menu) {
  menu.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !menu.open) return;
    menu.open = false;
    menu.querySelector('summary').focus();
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
    closeMenuByEsc(document.querySelector('#menu details'));
    await showExercise(chosen, catalogLoad);
  } else {
    document.getElementById('list-page').hidden = false;
  }
  await listed;
}

start();
