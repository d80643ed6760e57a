"""The statements the page marks in an exercise's source: where each
program waits, where each run-time error stops it, as the native build
names them. Run by web/test on a built site and a native build:
    /usr/bin/python3 web/tests/marks_test.py SITE_FOLDER NATIVE_BIN_FOLDER"""
import codecs
import json
import pathlib
import re
import subprocess
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Session

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SITE = NATIVE_BIN = None  # from the command line
CLOSING_LINE = "Программадан шыгу ушiн Enter бас"
ERROR_LINE = re.compile(r"Runtime error (\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})\.")

# Each program's waits as it meets its example's input: the statement of
# its main file marked (line, text), the helper's line it called and waits
# in, marked lighter (file, line), and the keys typed there.
WAITS = {
    "digits": [(11, "number = read_integer();", None, "305\n"), (19, "closing_prompt();", None, "\n")],
    "timesrow": [(12, "n = read_integer();", None, "7\n"), (23, "closing_prompt();", None, "\n")],
    "sumsqa": [(7, 'read_n("n "_cp);', ("programs/sum_of_squares/sum_of_squares.h", 14), "10\n"),
               (9, "write_sum_and_end();", ("programs/sum_of_squares/sum_of_squares.h", 32), "\n")],
    "sumsqb": [(7, 'read_n("n="_cp);', ("programs/sum_of_squares/sum_of_squares.h", 14), "0\n"),
               (10, "write_sum_and_end();", ("programs/sum_of_squares/sum_of_squares.h", 32), "\n")],
    "gcd": [(16, "a = read_integer();", None, "12 18\n"), (43, "closing_prompt();", None, "\n")],
    "order3": [(22, "a = read_integer();", None, "5 -2 9\n"), (44, "closing_prompt();", None, "\n")],
    "mean3a": [(7, "ask_for_each_number();", ("programs/mean3/mean3.h", 15), "1\n"),
               (7, "ask_for_each_number();", ("programs/mean3/mean3.h", 18), "2\n"),
               (7, "ask_for_each_number();", ("programs/mean3/mean3.h", 21), "4\n"),
               (10, 'write_mean_and_end("cp. ариф. = "_cp, 5, 2);', ("programs/mean3/mean3.h", 38), "\n")],
    "mean3b": [(7, "ask_for_each_number();", ("programs/mean3/mean3.h", 15), "1\n"),
               (7, "ask_for_each_number();", ("programs/mean3/mean3.h", 18), "2\n"),
               (7, "ask_for_each_number();", ("programs/mean3/mean3.h", 21), "4\n"),
               (9, 'write_mean_and_end("S= "_cp, 8, 4);', ("programs/mean3/mean3.h", 38), "\n")],
    "mean3c": [(11, "a = read_integer();", None, "1\n"), (12, "b = read_integer();", None, "2 4\n"),
               (16, 'write_mean_and_end(" s="_cp, 8, 4);', ("programs/mean3/mean3.h", 38), "\n")],
    "factratio": [(13, "a = read_integer();", None, "3 4 2\n"), (22, "closing_prompt();", None, "\n")],
    "quadratic": [(16, "a = read_real();", None, "1 -3 2\n"), (44, "closing_prompt();", None, "\n")],
    "reciprocal": [(13, "answer = read_char();", None, "Y\n"), (18, "x = read_integer();", None, "4\n"),
                   (28, "closing_prompt();", None, "\n")],
    "funcvalue": [(13, "x = read_real();", None, "1\n"), (26, "closing_prompt();", None, "\n")],
    "card": [(33, "closing_prompt();", None, "\n")],
    "afront": [(13, "line = read_string();", None, "banana bread\n"), (24, "closing_prompt();", None, "\n")],
    "weekday": [(18, "scan_int(&nd);", ("programs/weekday/text_input.cpp", 38), "3\n"),
                (29, "return get_key();", ("programs/weekday/get_key.cpp", 20), "x")],
    "codetable": [(49, "closing_prompt();", None, "\n")],
    "charcode": [(22, "skip_line();", None, "\n"), (23, "closing_prompt();", None, "\n")],
    "multable": [(27, "skip_line();", None, "\n")],
}

HELPER_MARKS = """return Array.from(document.querySelectorAll('.helper-mark'), item => [
  item.parentElement.getAttribute('aria-label'), Array.from(item.parentElement.children).indexOf(item) + 1]);"""


def setUpModule():
    global session
    session = Session(SITE)


def tearDownModule():
    session.close()


def catalog():
    return json.loads((pathlib.Path(SITE) / "catalog.json").read_text(encoding="utf-8"))["programs"]


def typed(keys):
    return keys.replace("\n", Keys.ENTER)


class EveryWait(unittest.TestCase):
    def test_every_table_has_lines_of_its_own_main_file(self):
        for entry in catalog():
            with self.subTest(entry["program"]):
                table = json.loads((pathlib.Path(SITE) / "programs" / f"{entry['program']}.lines.json").read_text())
                self.assertTrue([row for row in table["ranges"] if row[1] == 0 and row[2] > 0])

    def test_each_wait_marks_the_statement_that_waits(self):
        self.assertEqual(sorted(WAITS), sorted(entry["program"] for entry in catalog()))
        for entry in catalog():
            program = entry["program"]
            main = entry["sources"][0]
            page = session.open(program)
            for step, (line, text, helper, keys) in enumerate(WAITS[program]):
                with self.subTest(program=program, step=step):
                    expected = ([[main, line, text]], [list(helper)] if helper else [])
                    page.wait_until(lambda: (page.marked(), session.driver.execute_script(HELPER_MARKS)) == expected,
                                    f"the marks {expected}, not {page.marked()}")
                page.type(typed(keys))
            self.assertGreaterEqual(page.exit_code(), 0)


def native_stops():
    """The native program tests' stop table: (program, input, error number)
    of each ProgramStops row and of QuadraticFailures."""
    literal = r'"((?:[^"\\]|\\.)*)"'
    rows = []
    for test in sorted((ROOT / "tests" / "programs").glob("*_test.cpp")):
        text = test.read_text(encoding="utf-8")
        found = re.findall(r'StopCase\{"(\w+)",\s*' + literal + r',[^,]*,\s*(\d+)', text)
        # A row that names its program by a macro runs a test exercise, which is not on the page.
        if len(found) != text.count('StopCase{"'):
            raise AssertionError(f"{test}: a stop case this test cannot read")
        rows += found
        if test.name == "quadratic_test.cpp":
            cases = text[text.index("const FailureCase cases[]"):]
            rows += [("quadratic", input, number)
                     for input, number in re.findall(r"\{" + literal + r", (\d+), ", cases[:cases.index("};")])]
    return [(program, codecs.decode(input, "unicode_escape"), int(number)) for program, input, number in rows]


def native_line(program, location):
    """What addr2line -i names for the location: the innermost place
    outside the console, as file name and line."""
    answer = subprocess.run(["addr2line", "-i", "-e", str(pathlib.Path(NATIVE_BIN) / program),
                             "0x" + location.replace(":", "")], capture_output=True, text=True, check=True,
                            cwd=ROOT).stdout.split("\n")
    place = next(line for line in answer if "/console/" not in "/" + line)
    path, line = place.split(" ")[0].rsplit(":", 1)
    return path.split("/")[-1], int(line)


class EveryStop(unittest.TestCase):
    def test_the_status_line_names_the_native_builds_line(self):
        stops = native_stops()
        self.assertGreater(len(stops), 30)
        for program, input, number in stops:
            with self.subTest(program=program, input=input):
                native = subprocess.run([str(pathlib.Path(NATIVE_BIN) / program)], input=input.encode(),
                                        capture_output=True)
                self.assertEqual(native.returncode, number)
                file, line = native_line(program, ERROR_LINE.search(native.stdout.decode("cp866")).group(2))
                page = session.open(program)
                page.type(typed(input.replace("\r\n", "\n")))
                self.assertEqual(page.exit_code(), number)
                stop = ERROR_LINE.search(page.text()).group(0)
                self.assertEqual(page.status(), f"{stop[:-1]}: {file}, line {line}")


class MarkedStatement(unittest.TestCase):
    """The statement that waits, or that failed, marked in the source view:
    (file, line, the line's text), and only that one line."""

    def test_the_failing_statement(self):
        cases = [("digits", "число", ["12a"], 106, ["programs/digits/main.cpp", 11, "number = read_integer();"]),
                 ("factratio", "a,b,c", ["0 0 18"], 200,
                  ["programs/factratio/main.cpp", 19, "ratio = Real48(sum) / divisor;"])]
        for program, ready, typed_lines, code, marked in cases:
            with self.subTest(program):
                page = session.open(program, ready)
                for line in typed_lines:
                    page.type(line + Keys.ENTER)
                self.assertEqual(page.exit_code(), code)
                self.assertEqual(page.marked(), [marked])
                # The terminal's error line as ever; the status line adds the line.
                stop = ERROR_LINE.search(page.text()).group(0)
                file = marked[0].split("/")[-1]
                self.assertEqual(page.status(), f"{stop[:-1]}: {file}, line {marked[1]}")

    def test_no_mark_after_a_normal_end(self):
        page = session.open("digits", "число")
        page.type("7" + Keys.ENTER)
        page.wait_for_text(CLOSING_LINE)
        page.wait_until(lambda: [m[1] for m in page.marked()] == [19], "the closing prompt's mark")
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)
        self.assertEqual(page.marked(), [])


if __name__ == "__main__":
    SITE, NATIVE_BIN = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
