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
import { openTerminal, reserveTerminal } from './terminal.js';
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

// After the page's next paint: what is shown by now is on the screen (a
// page out of sight paints nothing, and waits for nothing).
function afterPaint() {
  if (document.visibilityState === 'hidden') return Promise.resolve();
  return new Promise((resolve) => { requestAnimationFrame(() => setTimeout(resolve, 0)); });
}

// Shown once it stops moving (page.css: data-settling).
function settled(element) {
  element.removeAttribute('data-settling');
}

async function showExercise(chosen, catalogLoad) {
  // The exercise's texts come first, in the room the terminal will take;
  // once they are on the screen the program and xterm.js load side by side,
  // the program starting first and the terminal opening while it compiles.
  document.getElementById('exercise').hidden = false;
  const title = document.getElementById('title');
  title.hidden = false;
  title.textContent = chosen;
  const noSuchExercise = () => {
    statusLine.textContent = `There is no exercise named “${chosen}”.`;
    document.getElementById('about').hidden = true;
    terminalElement.hidden = true;
    document.getElementById('leave').hidden = true;
    settled(runBar);
  };
  const entry = await catalogLoad.then((catalog) => catalog.programs.find((item) => item.program === chosen));
  if (!entry) {
    noSuchExercise();
    return;
  }
  const sourceLoad = fetchJson(`./programs/${chosen}.source.json`);
  document.title = `${chosen} — the console course`;
  const about = document.getElementById('about');
  const source = new SourceView(document.getElementById('source'));
  const screen = new Screen();
  const panel = new RunPanel({ screen, element: terminalElement, status: statusLine, marks: source });
  // At each wait, once what came before it is drawn, what changed is told.
  // The course's program, or the student's own once it ran (editor/hook.js).
  let shown = null;
  let program = null;  // the course's, once loaded
  const announcer = new Announcer(document.getElementById('announce'), (at) => shown.lines.name(at));
  let terminal = null;
  panel.addEventListener('wait', ({ detail }) => {
    screen.whenDrawn(() => terminal && announcer.wait(terminal, detail.location));
  });
  const run = (next) => {
    announcer.reset();
    panel.run(shown = next);
    terminal?.focus();
  };
  panel.starting();
  await reserveTerminal(terminalElement, runBar);
  describe(entry);
  await sourceLoad.then(({ files }) => source.show(files), () => {});
  // The editor's buttons below the source, in place before it shows.
  attachEditor({
    name: chosen,
    sourceView: source.container,
    runEdited: (edited, marks) => {
      panel.marks = marks;
      run(edited);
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
  settled(about);
  await afterPaint();
  const programLoad = loadCourseProgram(chosen);
  const xtermLoad = Promise.all([import('./xterm/xterm.mjs'), loadStyle('xterm/xterm.css')])
    .then(([xterm]) => xterm);
  try {
    program = await programLoad;
  } catch {
    noSuchExercise();
    return;
  }
  if (shown === null) run(program);
  terminal = await openTerminal({
    xtermLoad, element: terminalElement, runBar, leave: againButton, takesTab: () => panel.running,
  });
  settled(runBar);
  terminal.onData((text) => panel.type(text));
  screen.attach(terminal);
  terminal.focus();
  document.getElementById('leave').addEventListener('click', () => againButton.focus());
  againButton.addEventListener('click', () => run(shown));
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
