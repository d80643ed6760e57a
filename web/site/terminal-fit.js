// The terminal's font size: 80 x 25 cells kept, as large as the room beside
// (or, on a narrow screen, above) the exercise lets them be, so that the
// terminal, its status line and "Run again" are in view without scrolling.

const LARGEST = 20;
const SMALLEST = 4;
// A wide window keeps this much of its width for the exercise's text.
const WIDE_TEXT_SHARE = 0.36;

export function fitTerminal(terminal, element, runBar) {
  const wide = window.matchMedia('(min-width: 1280px)').matches;
  const page = document.documentElement.clientWidth;
  const frame = element.getBoundingClientRect();
  const screen = element.querySelector('.xterm-screen').getBoundingClientRect();
  const padding = frame.width - screen.width;
  const left = frame.left + window.scrollX;
  const roomWidth = (wide ? page * (1 - WIDE_TEXT_SHARE) : page - 2 * left) - padding;
  const roomHeight = window.innerHeight - (frame.top + window.scrollY) - (frame.height - screen.height)
    - runBar.getBoundingClientRect().height - 8;
  let size = terminal.options.fontSize;
  const scale = Math.min(roomWidth / screen.width, roomHeight / screen.height);
  size = Math.max(SMALLEST, Math.min(LARGEST, Math.floor(size * scale * 4) / 4));
  // The cells round to whole pixels: a step down while still too large.
  for (let tries = 0; tries < 8; tries++) {
    terminal.options.fontSize = size;
    const drawn = element.querySelector('.xterm-screen').getBoundingClientRect();
    if ((drawn.width <= roomWidth && drawn.height <= roomHeight) || size <= SMALLEST) break;
    size -= 0.25;
  }
}
