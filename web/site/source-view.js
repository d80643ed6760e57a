// The exercise's source files with line numbers (highlighted at build time,
// web/highlight-sources.mjs), and the one line marked as the running or
// failing statement: aria-current="location" is what a screen reader says.
// A helper's line that statement called is marked too, lighter.

const CYRILLIC = /[\u0400-\u04ff]/;

export class SourceView {
  constructor(container) {
    this.container = container;
    this.lists = [];
    this.paths = [];
    this.marked = null;
    this.helperMarked = null;
    this.pending = null;  // a mark asked for before the files came
  }

  // `files`: [{path, lines: [HTML of each line]}], in the catalog's order.
  show(files) {
    const container = this.container;
    this.lists = files.map(({ path, lines }) => {
      const heading = document.createElement('h3');
      heading.textContent = path;
      const list = document.createElement('ol');
      list.className = 'code';
      list.setAttribute('aria-label', path);
      // Its own scrolling box (a long line): reached by the keyboard too.
      list.tabIndex = 0;
      list.innerHTML = lines.map((html) => `<li><code>${html}</code></li>`).join('');
      // The program's texts are Russian: read with a Russian voice.
      for (const text of list.querySelectorAll('.hljs-string')) {
        if (CYRILLIC.test(text.textContent)) text.lang = 'ru';
      }
      container.append(heading, list);
      return list;
    });
    this.paths = files.map(({ path }) => path);
    this.mark(this.pending);
  }

  item([file, line]) {
    return this.lists[file]?.children[line - 1] ?? null;
  }

  // Marks a location of CodeLines.locate ({at, helper}), or nothing (null).
  mark(location) {
    this.pending = location;
    const item = location ? this.item(location.at) : null;
    const helper = location?.helper ? this.item(location.helper) : null;
    if (helper !== this.helperMarked) {
      this.helperMarked?.classList.remove('helper-mark');
      helper?.classList.add('helper-mark');
      this.helperMarked = helper;
    }
    if (item === this.marked) return;
    this.marked?.removeAttribute('aria-current');
    this.marked = item;
    if (!item) return;
    item.setAttribute('aria-current', 'location');
    this.bringIntoView(item);
  }

  // Only the exercise's own scrolling box moves, and no further than the
  // line needs (the summary above it stays in view where it can): the page
  // itself stays where it is, with the terminal in view.
  bringIntoView(item) {
    const box = item.closest('#about');
    if (!box || box.scrollHeight <= box.clientHeight) return;
    const itemBox = item.getBoundingClientRect();
    const boxBox = box.getBoundingClientRect();
    const margin = itemBox.height * 2;
    if (itemBox.bottom + margin > boxBox.bottom) box.scrollTop += itemBox.bottom + margin - boxBox.bottom;
    else if (itemBox.top - margin < boxBox.top) box.scrollTop -= boxBox.top - (itemBox.top - margin);
  }
}
