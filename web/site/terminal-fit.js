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

function room(element, runBar) {
  const wide = window.matchMedia('(min-width: 1280px)').matches;
  const page = document.documentElement.clientWidth;
  const frame = element.getBoundingClientRect();
  const screen = element.querySelector('.xterm-screen').getBoundingClientRect();
  const left = frame.left + window.scrollX;
  // The frame's own padding and border, which are not the terminal's.
  const style = getComputedStyle(element);
  const paddingWidth = element.offsetWidth - element.clientWidth
    + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  const width = (wide ? page * (1 - WIDE_TEXT_SHARE) : page - 2 * left) - paddingWidth;
  const height = window.innerHeight - (frame.top + window.scrollY) - (frame.height - screen.height)
    - parseFloat(getComputedStyle(runBar).marginTop) - runBar.getBoundingClientRect().height - 1;
  return { width, height, upright: window.innerHeight > window.innerWidth && width < 600 };
}

// The largest size of the steps that fits the room: the same answer for the
// same room whatever the size before. Each size tried redraws the terminal:
// the search starts from the size the room's share gives, one step or two
// from the answer, and a room already fitted is not fitted again.
const fitted = new WeakMap();

export function fitTerminal(terminal, element, runBar) {
  const { width, height, upright } = room(element, runBar);
  const key = `${width} ${height} ${upright}`;
  if (fitted.get(terminal) === key) return;
  // Only there does the frame scroll: elsewhere no scroll bar takes room.
  element.classList.toggle('sideways', upright);
  const drawnAt = (size) => {
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
    return element.querySelector('.xterm-screen').getBoundingClientRect();
  };
  const fits = (size) => {
    const drawn = drawnAt(size);
    return drawn.height <= height && (upright || drawn.width <= width);
  };
  // Upright, the readable size shows the most columns.
  const [smallest, largest] = upright ? [READABLE, READABLE] : [SMALLEST, LARGEST];
  const now = terminal.options.fontSize;
  const drawn = drawnAt(now);
  const share = Math.min(height / drawn.height, upright ? Infinity : width / drawn.width);
  let size = Math.max(smallest, Math.min(largest, Math.floor((now * share) / STEP) * STEP));
  while (size > smallest && !fits(size)) size -= STEP;
  while (size + STEP <= largest && fits(size + STEP)) size += STEP;
  drawnAt(size);
  fitted.set(terminal, key);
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
