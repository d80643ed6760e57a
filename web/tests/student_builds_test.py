"""The course's programs built the student's way, as the page's Check runs
them (web/compiler/build-programs.mjs: the page's compiler, its flags, a
Run's line table), against the site's prebuilt programs on the same input:
the same output bytes and exit code, and at an error stop the same marked
line. Each runs in the page as a checked run does, on a pipe device; a
screen program on the page's terminal, a key typed at each wait, and as its
bytes depend on when its changes are sent, its last screen is held, cell by
cell (xterm.js given each build's bytes):
    /usr/bin/python3 web/tests/student_builds_test.py SITE_FOLDER BUILT_FOLDER [--without-promise-integration]
BUILT_FOLDER holds each program's line table (NAME.lines.json) beside the
site's copy of it (SITE_FOLDER/checker/course/NAME.wasm). With the option,
in a page without JavaScript Promise Integration (browser.py), the builds as
binaryen's Asyncify rewrote them (NAME.asyncify.wasm, NAME.asyncify.lines.json)."""
import base64
import codecs
import json
import pathlib
import re
import sys
import unittest

from browser import Session
from marks_test import native_stops

SITE = BUILT = None  # from the command line
PROMISE_INTEGRATION = True
WITHOUT_PROMISE_INTEGRATION = "--without-promise-integration"
PRINTF = re.compile(r"^printf '([^']*)'")
# An error stop's location is its build's own code address.
LOCATION = re.compile(rb"Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.")

# Both builds of one program, each input run on a pipe, as a checked run is:
# [{output (base64), code, marked: [[file, line], helper or null] or null}, ...] for each build.
RUN_BOTH = """
const [name, table, inputs, screen, build, done] = arguments;
// What a terminal shows of the bytes: each cell's character and colours;
// the cursor, whether it shows, and the colours the next character takes
// (a probe written after the bytes).
const PROBE = '#';
async function shown(written) {
  const { Terminal } = await import('./xterm/xterm.mjs');
  const terminal = new Terminal({ cols: 80, rows: 25 });
  let cursorShown = true;
  const cursorMode = (shows) => (params) => {
    if (params.includes(25)) cursorShown = shows;
    return false;
  };
  terminal.parser.registerCsiHandler({ prefix: '?', final: 'h' }, cursorMode(true));
  terminal.parser.registerCsiHandler({ prefix: '?', final: 'l' }, cursorMode(false));
  await new Promise((resolve) => terminal.write(written, resolve));
  const buffer = terminal.buffer.active;
  const cursor = `cursor ${buffer.cursorX},${buffer.cursorY} ${cursorShown ? 'shown' : 'hidden'}`;
  await new Promise((resolve) => terminal.write(PROBE, resolve));
  const rows = [];
  for (let y = 0; y < 25; ++y) {
    const line = buffer.getLine(buffer.baseY + y);
    const cells = [];
    for (let x = 0; x < 80; ++x) {
      const cell = line.getCell(x);
      cells.push(`${cell.getChars() || ' '}${cell.getFgColorMode()}.${cell.getFgColor()}/${cell.getBgColorMode()}.${cell.getBgColor()}`);
    }
    rows.push(cells.join(' '));
  }
  terminal.dispose();
  return `${rows.join('\\n')}\\n${cursor}`;
}
(async () => {
  const { TerminalDevice } = await import('./device.js');
  const { loadCourseProgram } = await import('./course-program.js');
  const { wasiProgram } = await import('./editor/wasi-program.js');
  const bytes = await (await fetch(`./checker/course/${name}${build}.wasm`)).arrayBuffer();
  const builds = [await loadCourseProgram(name), wasiProgram(name, await WebAssembly.compile(bytes), table)];
  const place = (lines, where) => where && [lines.files[where[0]], where[1]];
  const run = (program, input) => new Promise((resolve) => {
    const output = [];
    const bytes = Uint8Array.from(atob(input), (c) => c.charCodeAt(0));
    const device = new TerminalDevice(name, (shown) => output.push(...shown), screen ? {} : { pipe: bytes });
    // A screen program on the page's terminal, one key typed at each of its waits (a line end as Enter).
    const keys = Array.from(bytes, (byte) => (byte === 10 ? '\\r' : String.fromCharCode(byte)));
    if (screen) device.addEventListener('input-wanted', () => { if (keys.length) device.type(keys.shift()); });
    let marked = null;
    device.addEventListener('run-time-error', ({ detail }) => {
      const found = program.lines.locate([detail.offset, ...detail.callers]);
      marked = found && [place(program.lines, found.at), place(program.lines, found.helper)];
    });
    device.addEventListener('end', ({ detail }) => {
      const written = Uint8Array.from(output);
      (screen ? shown(written) : Promise.resolve(btoa(String.fromCharCode(...written))))
        .then((kept) => resolve({ output: kept, code: detail.code, marked }));
    });
    Promise.resolve(program.start(device)).catch((reason) => resolve({ output: '', code: `failed: ${reason}`, marked }));
  });
  const results = [];
  for (const program of builds) {
    const runs = [];
    for (const input of inputs) runs.push(await run(program, input));
    results.push(runs);
  }
  return results;
})().then(done, (error) => done(String(error)));
"""


def setUpModule():
    global session
    session = Session(SITE, promise_integration=PROMISE_INTEGRATION)
    session.driver.set_script_timeout(300)


def tearDownModule():
    session.close()


def inputs():
    """{program: [input bytes, ...]}: the catalog's example (a screen
    program's: two Enters) and each row of the native program tests' stop
    table."""
    catalog = json.loads((pathlib.Path(SITE) / "catalog.json").read_text(encoding="utf-8"))["programs"]
    found = {}
    for entry in catalog:
        example = PRINTF.match(entry["example"])
        typed = codecs.decode(example.group(1), "unicode_escape") if example else "\n\n"
        found[entry["program"]] = [typed.encode("cp866")]
    for program, typed, _ in native_stops():
        found[program].append(typed.encode("cp866"))
    return found


def screen_programs():
    catalog = json.loads((pathlib.Path(SITE) / "catalog.json").read_text(encoding="utf-8"))["programs"]
    return {entry["program"] for entry in catalog if entry["kind"] == "screen"}


class StudentBuilds(unittest.TestCase):
    def test_each_program_built_the_students_way_runs_as_the_sites(self):
        every = inputs()
        screens = screen_programs()
        self.assertEqual(len(every), 19)
        self.assertEqual(len(screens), 3)
        session.driver.get(session.site)
        stops = 0
        build = "" if PROMISE_INTEGRATION else ".asyncify"
        for program, cases in every.items():
            table = json.loads((pathlib.Path(BUILT) / f"{program}{build}.lines.json").read_text())
            typed = [base64.b64encode(bytes_).decode() for bytes_ in cases]
            results = session.driver.execute_async_script(RUN_BOTH, program, table, typed, program in screens, build)
            self.assertIsInstance(results, list, results)
            for input_, site, student in zip(cases, *results):
                with self.subTest(program=program, input=input_):
                    if program in screens:
                        self.assertEqual(student["output"], site["output"])
                        self.assertEqual(student["code"], site["code"])
                        continue
                    site_output, student_output = (base64.b64decode(run["output"]) for run in (site, student))
                    self.assertEqual(LOCATION.sub(rb"<\1>", student_output), LOCATION.sub(rb"<\1>", site_output))
                    self.assertEqual(student["code"], site["code"])
                    if LOCATION.search(site_output):
                        stops += 1
                        self.assertIsNotNone(site["marked"])
                        self.assertEqual(student["marked"], site["marked"])
        self.assertGreater(stops, 30)


if __name__ == "__main__":
    SITE, BUILT = sys.argv[1], sys.argv[2]
    PROMISE_INTEGRATION = WITHOUT_PROMISE_INTEGRATION not in sys.argv
    unittest.main(argv=sys.argv[:1], verbosity=2)
