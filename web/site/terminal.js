// The page's xterm.js terminal: 80 x 25 cells in the PC's colours and the
// course's font, fitted to the window, its keys given to `onKeys`.
import { fitTerminal, followCursor, reserveCells } from './terminal-fit.js';

const FONT = '"Course Mono"';
const CELLS = { cols: 80, rows: 25, font: FONT, fontSize: 16 };
// The key that takes the focus out of the terminal: one no program reads
// (Tab and Esc are the programs' keys).
export const LEAVE_KEY = 'F6';
// The PC's sixteen text colours, in the ANSI order the screen's renderer uses.
const PC_COLOURS = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};

// The terminal's room in `element`, kept until it opens there: the font
// first, which the room is measured in.
export async function reserveTerminal(element, runBar) {
  await document.fonts.load(`${CELLS.fontSize}px ${FONT}`);
  reserveCells(element, runBar, CELLS);
}

// A task of its own: what comes before it (xterm.js's evaluation, say) and
// the terminal's opening do not block the page as one long task.
const nextTask = () => new Promise((resolve) => { setTimeout(resolve, 0); });

// `element` holds the terminal; `runBar` stays in view below it; `leave` is
// where the leave key takes the focus; `takesTab()` says whether Tab is the
// program's key now (else it moves the focus on, as on the rest of the page).
export async function openTerminal({ xtermLoad, element, runBar, leave, takesTab }) {
  // xterm.js measures the font's cells when it opens: the font comes first.
  const [{ Terminal }] = await Promise.all([xtermLoad, document.fonts.load(`${CELLS.fontSize}px ${FONT}`)]);
  await nextTask();
  const room = element.querySelector('.terminal-room');
  const terminal = new Terminal({
    cols: CELLS.cols,
    rows: CELLS.rows,
    fontFamily: `${FONT}, monospace`,
    fontSize: Number(room?.dataset.fontSize ?? CELLS.fontSize),
    cursorBlink: true,
    scrollback: 0,
    screenReaderMode: true,
    theme: { ...PC_COLOURS, background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  room?.remove();
  terminal.open(element);
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.key === 'Tab' && !takesTab()) return false;
    if (event.key !== LEAVE_KEY) return true;
    if (event.type === 'keydown') {
      event.preventDefault();
      leave.focus();
    }
    return false;
  });
  const fit = () => fitTerminal(terminal, element, runBar);
  fit();
  window.addEventListener('resize', fit);
  // The page's layout settles after the terminal opens (the texts come, a
  // phone's viewport takes its size): each change of it fits again.
  new ResizeObserver(() => fit()).observe(document.body);
  terminal.onRender(() => followCursor(terminal, element));
  return terminal;
}
