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
// same room whatever the size before.
export function fitTerminal(terminal, element, runBar) {
  const { width, height, upright } = room(element, runBar);
  // Only there does the frame scroll: elsewhere no scroll bar takes room.
  element.classList.toggle('sideways', upright);
  const fits = (size) => {
    terminal.options.fontSize = size;
    const drawn = element.querySelector('.xterm-screen').getBoundingClientRect();
    return drawn.height <= height && (upright || drawn.width <= width);
  };
  // Upright, the readable size shows the most columns.
  const [smallest, largest] = upright ? [READABLE, READABLE] : [SMALLEST, LARGEST];
  let size = Math.max(smallest, Math.min(largest, terminal.options.fontSize));
  while (size > smallest && !fits(size)) size -= STEP;
  while (size + STEP <= largest && fits(size + STEP)) size += STEP;
  terminal.options.fontSize = size;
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
