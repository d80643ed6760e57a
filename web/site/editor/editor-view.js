// The exercise's sources as an editor (CodeMirror 6): each file in a tab,
// C++ highlighting, line numbers; the running or failing statement and the
// compile errors marked at their lines. Bundled with CodeMirror by web/build.
import { basicSetup } from 'codemirror';
import { EditorView, Decoration, keymap } from '@codemirror/view';
import { indentWithTab } from '@codemirror/commands';
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import { cpp } from '@codemirror/lang-cpp';

// The marks of one file: {line: class} as decorations of whole lines.
const setMarks = StateEffect.define();
const marks = StateField.define({
  create: () => Decoration.none,
  update(value, transaction) {
    value = value.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(setMarks)) continue;
      const { doc } = transaction.state;
      const lines = Object.entries(effect.value).filter(([line]) => line >= 1 && line <= doc.lines)
        .sort(([a], [b]) => a - b);
      value = Decoration.set(lines.map(([line, kind]) =>
        Decoration.line({ class: `cm-${kind}`, attributes: { 'data-mark': kind } }).range(doc.line(Number(line)).from)));
    }
    return value;
  },
  provide: (field) => EditorView.decorations.from(field),
});

export class SourceEditor {
  // files: {path: text}; onChange(files) after each edit.
  constructor(container, files, onChange) {
    this.paths = Object.keys(files);
    this.onChange = onChange;
    this.states = this.paths.map((path) => this.stateOf(files[path]));
    this.shownFile = 0;
    this.running = null;  // [file, line] of the running statement
    this.errors = [];  // [[file, line], ...]
    const tabs = document.createElement('div');
    tabs.className = 'editor-tabs';
    tabs.setAttribute('role', 'tablist');
    this.tabs = this.paths.map((path, file) => {
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.setAttribute('role', 'tab');
      tab.textContent = path.split('/').pop();
      tab.title = path;
      tab.addEventListener('click', () => this.showFile(file));
      tabs.append(tab);
      return tab;
    });
    this.view = new EditorView({ state: this.states[0], parent: container });
    this.view.contentDOM.setAttribute('aria-label', `${this.paths[0]}, editable`);
    container.prepend(tabs);
    this.showFile(0);
  }

  stateOf(text) {
    return EditorState.create({
      doc: text,
      // Tab indents; Esc then Tab leaves the editor (CodeMirror's way).
      extensions: [basicSetup, keymap.of([indentWithTab]), cpp(), marks, EditorView.updateListener.of((update) => {
        if (update.docChanged) this.onChange(this.texts());
      })],
    });
  }

  showFile(file) {
    this.states[this.shownFile] = this.view.state;
    this.shownFile = file;
    this.view.setState(this.states[file]);
    this.view.contentDOM.setAttribute('aria-label', `${this.paths[file]}, editable`);
    this.tabs.forEach((tab, k) => tab.setAttribute('aria-selected', String(k === file)));
    this.redraw();
  }

  texts() {
    this.states[this.shownFile] = this.view.state;
    return Object.fromEntries(this.paths.map((path, file) => [path, this.states[file].doc.toString()]));
  }

  replace(files) {
    this.states = this.paths.map((path) => this.stateOf(files[path] ?? ''));
    this.view.setState(this.states[this.shownFile]);
    this.redraw();
  }

  // The marks of the shown file.
  redraw() {
    const lines = {};
    for (const [file, line] of this.errors) if (file === this.shownFile) lines[line] = 'error-line';
    if (this.running && this.running[0] === this.shownFile) lines[this.running[1]] = 'running-line';
    this.view.dispatch({ effects: setMarks.of(lines) });
  }

  // The running or failing statement, a location of CodeLines.locate
  // ({at: [file, line], helper}), or nothing (null), as the source view's.
  mark(location) {
    this.running = location ? location.at : null;
    if (this.running && this.running[0] !== this.shownFile) this.showFile(this.running[0]);
    else this.redraw();
    if (this.running) this.bringIntoView(this.running[1]);
  }

  // Only the editor's own scrolling box moves (as the source view's): the
  // page stays where it is, with the terminal in view, which xterm.js only
  // draws while it is.
  bringIntoView(line) {
    const { doc } = this.view.state;
    if (line < 1 || line > doc.lines) return;
    const scroller = this.view.scrollDOM;
    const top = this.view.lineBlockAt(doc.line(line).from).top;
    if (top < scroller.scrollTop || top > scroller.scrollTop + scroller.clientHeight - this.view.defaultLineHeight) {
      scroller.scrollTop = top - scroller.clientHeight / 3;
    }
  }

  markErrors(places) {
    this.errors = places;
    if (places.length && places[0][0] !== this.shownFile) this.showFile(places[0][0]);
    else this.redraw();
  }

  focus() { this.view.focus(); }

  destroy() { this.view.dom.parentElement?.querySelector('.editor-tabs')?.remove(); this.view.destroy(); }
}
