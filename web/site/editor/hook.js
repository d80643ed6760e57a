// Edit, Run, Check and Reset on an exercise's page: the student's own
// version of the exercise, compiled in the page (compile-worker.js) and run
// in the page's terminal by the page's own run (page.js). Nothing of it
// loads before the first Edit (or a kept edit) but this file.
import { fetchBytes } from '../fetch.js';

const STORE_PREFIX = 'console-course.edit.';
// What the compiler is, said beside its progress bar.
// console-course check's own number of random cases.
const DEFAULT_CASES = 200;
const COMPILER_WORD = 'the C++ compiler (clang), once: it stays in the browser';

const element = (tag, attributes = {}, text = '') => {
  const made = Object.assign(document.createElement(tag), attributes);
  if (text) made.textContent = text;
  return made;
};

function button(text) {
  return element('button', { type: 'button' }, text);
}

function keepSiteOffline() {
  if (!('serviceWorker' in navigator)) return Promise.resolve();
  return navigator.serviceWorker.register('./service-worker.js').then(() => navigator.serviceWorker.ready)
    .then((registration) => {
      const loaded = [location.href, ...performance.getEntriesByType('resource').map(({ name }) => name)];
      registration.active.postMessage({ cache: loaded });
    }).catch((error) => console.warn('no offline copy:', error));
}

// Resolves once the service worker controls the page, so that the
// compiler's files, fetched by the worker, are kept; or at once without one.
function controlled() {
  if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller) return Promise.resolve();
  return new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
    navigator.serviceWorker.ready.then(() => { if (navigator.serviceWorker.controller) resolve(); });
  });
}

// page: {name, sourceView (the course's source's element), runEdited(program,
// marks) (a program as course-program.js makes them, its marks in the editor),
// stopRun(), endEditedRun(why) (an edited program's run in progress ended,
// the status line saying why), say(text) in the terminal, status(text)}.
export function attachEditor(page) {
  const store = STORE_PREFIX + page.name;
  const bar = element('div', { id: 'editor-bar', role: 'group' });
  bar.setAttribute('aria-label', 'Your own version');
  const [edit, runButton, check, reset] = ['Edit', 'Run', 'Check', 'Reset'].map(button);
  const hint = element('p', { id: 'editor-hint' }, 'In the editor, Esc then Tab leaves it.');
  const progress = element('progress', { id: 'compiler-progress', hidden: true });
  const progressText = element('p', { id: 'compiler-progress-text', hidden: true });
  const errors = element('pre', { id: 'compile-errors', hidden: true });
  errors.setAttribute('aria-label', 'Compile errors');
  const report = element('pre', { id: 'check-report', hidden: true });
  report.setAttribute('aria-label', 'Check report');
  report.setAttribute('aria-live', 'polite');
  const holder = element('div', { id: 'editor', hidden: true });
  bar.append(edit, runButton, check, reset, hint);
  // Below the source, which stays where the page puts it: the editor takes
  // its place, and the buttons, the compiler's progress and its messages follow.
  page.sourceView.after(holder, bar, progress, progressText, errors, report);

  let editor = null;
  let worker = null;
  const courseFiles = fetch(`./programs/${page.name}.files.json`).then((response) => response.json());

  async function openEditor() {
    if (editor) return editor;
    const [{ SourceEditor }, files] = await Promise.all([import('./editor-view.js'), courseFiles]);
    if (editor) return editor;
    const saved = JSON.parse(localStorage.getItem(store) ?? 'null');
    editor = new SourceEditor(holder, { ...files, ...saved }, (texts) => localStorage.setItem(store, JSON.stringify(texts)));
    holder.hidden = false;
    page.sourceView.hidden = true;
    edit.setAttribute('aria-pressed', 'true');
    return editor;
  }

  function showErrors(output, diagnostics, order) {
    const places = diagnostics.filter(({ kind }) => kind !== 'warning').map(({ file, line }) => [order.indexOf(file), line])
      .filter(([file]) => file >= 0);
    errors.textContent = output.trim();
    errors.hidden = !output.trim();
    editor.markErrors(places);
  }

  // Without JavaScript Promise Integration the worker rewrites the program for its waits.
  async function compile(sources, order, lines) {
    worker ??= new Worker(new URL('./compile-worker.js', import.meta.url), { type: 'module' });
    const { promiseIntegration } = await import('./promise-integration.js');
    return new Promise((resolve) => {
      worker.onmessage = ({ data }) => {
        if (data.progress) {
          const { done, total } = data.progress;
          progress.hidden = progressText.hidden = done >= total;
          progress.max = total;
          progress.value = done;
          progressText.textContent = `Fetching ${COMPILER_WORD}: ${(done / 1e6).toFixed(1)} of ${(total / 1e6).toFixed(1)} MB`;
        } else {
          resolve(data.result);
        }
      };
      worker.postMessage({ sources, order, lines, asyncify: !promiseIntegration });
    });
  }

  // The edited program compiled, its errors shown: {wasm, table} or {wasm: null};
  // its line table only when `lines` (a Run's marks).
  async function compileEdit(opened, lines) {
    const sources = opened.texts();
    const order = Object.keys(sources);
    await controlled();
    const built = await compile(sources, order, lines);
    showErrors(built.output, built.diagnostics, order);
    return built;
  }

  async function runEdit() {
    const opened = await openEditor();
    page.stopRun();
    page.status('Compiling your program.');
    const { wasm, table } = await compileEdit(opened, true);
    if (!wasm) {
      page.say('The program did not start: it does not compile (the errors are under the editor).\r\n');
      page.status('The program did not start: it does not compile.');
      return;
    }
    const { workerProgram } = await import('./worker-program.js');
    page.runEdited(workerProgram(page.name, await WebAssembly.compile(wasm), table), opened);
  }

  // The course's program as the site's build compiled it the same way
  // (web/compiler/build-programs.mjs), so that both run in the same harness:
  // fetched at the first Check, made a module once for the page's Checks;
  // without JavaScript Promise Integration, as Asyncify rewrote it there.
  let courseModule = null;
  function courseProgram() {
    courseModule ??= import('./promise-integration.js')
      .then(({ promiseIntegration }) => fetchBytes(`./checker/course/${page.name}${promiseIntegration ? '' : '.asyncify'}.wasm`))
      .then((bytes) => WebAssembly.compile(bytes))
      .catch((error) => {
        courseModule = null;
        throw error;
      });
    return courseModule;
  }

  async function checkEdit() {
    const opened = await openEditor();
    report.hidden = false;
    report.textContent = 'Compiling your program.';
    const course = courseProgram();
    const yours = await compileEdit(opened, false);
    if (!yours.wasm) {
      report.textContent = 'Not checked: your program does not compile (the errors are under the editor).';
      return;
    }
    report.textContent = 'Checking: your program and the course\'s on the same inputs.';
    const { checkProgram } = await import('./check.js');
    const asked = new URLSearchParams(location.search);
    report.textContent = await checkProgram({
      exercise: page.name,
      catalog: await (await fetch('./catalog.json')).text(),
      program: 'your program',
      seed: Number(asked.get('seed') ?? crypto.getRandomValues(new Uint32Array(1))[0]),
      cases: Number(asked.get('cases') ?? DEFAULT_CASES),
      course: await course,
      yours: await WebAssembly.compile(yours.wasm),
    });
  }

  edit.addEventListener('click', () => {
    page.endEditedRun('Edit');
    openEditor().then((opened) => opened.focus());
  });
  // How many Runs have started their program, or said why not: what a test waits for.
  runButton.addEventListener('click', () => runEdit().finally(() => {
    bar.dataset.compiles = String(Number(bar.dataset.compiles ?? 0) + 1);
  }));
  // How many Checks have shown their report: what a test waits for.
  check.addEventListener('click', () => {
    check.disabled = true;
    checkEdit().catch((error) => { report.textContent = `The check failed: ${error}`; }).finally(() => {
      check.disabled = false;
      bar.dataset.checks = String(Number(bar.dataset.checks ?? 0) + 1);
    });
  });
  reset.addEventListener('click', async () => {
    page.endEditedRun('Reset');
    localStorage.removeItem(store);
    if (editor) editor.replace(await courseFiles);
    errors.hidden = true;
    editor?.markErrors([]);
  });
  if (localStorage.getItem(store)) openEditor();
  keepSiteOffline();
}
