// The terminal's font size: 80 x 25 cells kept, as large as the room beside
// (or, on a narrow screen, above) the exercise lets them be, so that the
// terminal, its status line and "Run again" are in view without scrolling.
// On a phone held upright 80 columns would be too small to read: there the
// text keeps a readable size and the terminal scrolls sideways, to the
// cursor (followCursor).

const LARGEST = 20;
const SMALLEST = 4;
// The smallest text a phone's reader reads without zooming.
const READABLE = 12;
// A size step: the cells round to whole pixels, so the size is searched.
const STEP = 0.25;
// A wide window keeps this much of its width for the exercise's text.
const WIDE_TEXT_SHARE = 0.36;

function room(element, runBar, cells) {
  const wide = window.matchMedia('(min-width: 1280px)').matches;
  const page = document.documentElement.clientWidth;
  const frame = element.getBoundingClientRect();
  const screen = cells.getBoundingClientRect();
  const left = frame.left + window.scrollX;
  // The frame's own padding and border, which are not the terminal's.
  const style = getComputedStyle(element);
  const paddingWidth = element.offsetWidth - element.clientWidth
    + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  const width = (wide ? page * (1 - WIDE_TEXT_SHARE) : page - 2 * left) - paddingWidth;
  const height = window.innerHeight - (frame.top + window.scrollY) - (frame.height - screen.height)
    - parseFloat(getComputedStyle(runBar).marginTop) - runBar.getBoundingClientRect().height - 1;
  return { width, height, upright: window.innerHeight > window.innerWidth && width < 600, drawn: screen };
}

// The largest size of the steps that fits the room: the same answer for the
// same room whatever the size before. `drawnAt(size)` draws the cells at a
// size and gives their size; each size tried redraws them, so the search
// starts from the size the room's share gives, one step or two from the
// answer.
function fitCells(element, { width, height, upright }, now, drawnAt) {
  // Only there does the frame scroll: elsewhere no scroll bar takes room.
  element.classList.toggle('sideways', upright);
  const fits = (size) => {
    const drawn = drawnAt(size);
    return drawn.height <= height && (upright || drawn.width <= width);
  };
  // Upright, the readable size shows the most columns.
  const [smallest, largest] = upright ? [READABLE, READABLE] : [SMALLEST, LARGEST];
  const drawn = drawnAt(now);
  const share = Math.min(height / drawn.height, upright ? Infinity : width / drawn.width);
  let size = Math.max(smallest, Math.min(largest, Math.floor((now * share) / STEP) * STEP));
  while (size > smallest && !fits(size)) size -= STEP;
  while (size + STEP <= largest && fits(size + STEP)) size += STEP;
  drawnAt(size);
  return size;
}

// A room already fitted with cells of the size drawn is not fitted again
// (kept by the element the cells are in: a terminal that opens in its
// reserved room at the size found for it is not fitted anew).
const fitted = new WeakMap();
const fitKey = ({ width, height, upright }, drawn) => `${width} ${height} ${upright} ${drawn.width} ${drawn.height}`;

export function fitTerminal(terminal, element, runBar) {
  const cells = element.querySelector('.xterm-screen');
  const space = room(element, runBar, cells);
  if (fitted.get(element) === fitKey(space, space.drawn)) return;
  fitCells(element, space, terminal.options.fontSize, (size) => {
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
    return cells.getBoundingClientRect();
  });
  fitted.set(element, fitKey(space, cells.getBoundingClientRect()));
}

// Before xterm.js is there (it comes after the exercise's texts), the room
// its cells will take: a block of their size, as xterm.js measures the font
// (a "W" on a canvas; a cell's height whole device pixels), so that nothing
// moves when the terminal opens in it. The terminal's open takes it away
// (and its font size, data-font-size, to start from).
export function reserveCells(element, runBar, { cols, rows, font, fontSize }) {
  const cells = document.createElement('div');
  cells.className = 'terminal-room';
  element.append(cells);
  const measure = document.createElement('canvas').getContext('2d');
  const pixel = window.devicePixelRatio;
  const space = room(element, runBar, cells);
  let drawn = null;
  cells.dataset.fontSize = fitCells(element, space, fontSize, (size) => {
    measure.font = `${size}px ${font}`;
    const glyph = measure.measureText('W');
    const cellHeight = Math.ceil((glyph.fontBoundingBoxAscent + glyph.fontBoundingBoxDescent) * pixel) / pixel;
    drawn = { width: Math.round(glyph.width * cols), height: Math.round(cellHeight * rows) };
    cells.style.width = `${drawn.width}px`;
    cells.style.height = `${drawn.height}px`;
    return drawn;
  });
  fitted.set(element, fitKey(space, drawn));
}

// Keeps the cursor's column in view of a terminal wider than its frame.
export function followCursor(terminal, element) {
  const screen = element.querySelector('.xterm-screen');
  const cell = screen.getBoundingClientRect().width / terminal.cols;
  const x = terminal.buffer.active.cursorX * cell;
  const margin = 4 * cell;
  if (x + margin > element.scrollLeft + element.clientWidth) {
    element.scrollLeft = x + margin - element.clientWidth;
  } else if (x - margin < element.scrollLeft) {
    element.scrollLeft = Math.max(0, x - margin);
  }
}
