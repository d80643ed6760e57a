"""Check in the page: an edited program held against the course's own by
the checker's judging compiled for the page, against the native checker's
report of the same source built natively, a stream exercise and a screen
one (its screens read cell by cell):
/usr/bin/python3 web/tests/check_test.py SITE_FOLDER NATIVE_BUILD ARTEFACTS [--without-promise-integration]
The wrong answer's report in the page is kept as ARTEFACTS/check-report.png
(the student's guide shows it: web/course-check.png); the option as
editor_test.py's, its report kept as ARTEFACTS/check-report-asyncify.png."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import editor_test
from editor_test import DIGITS, DIGITS_ONLY, Editor

ROOT = editor_test.ROOT
NATIVE = ARTEFACTS = None
PROMISE_INTEGRATION = True
SEED = 7
CASES = 20
PAGE_NAME = "your program"
# Still running when the page's limit ends it; printing without end.
ENDLESS = DIGITS.replace("closing_prompt();", "for (;;) {}")
PRINTS_FOREVER = DIGITS.replace("closing_prompt();", "for (;;) write_text(\"%s\"_cp);" % ("x" * 100))
MULTABLE = (ROOT / "programs/multable/main.cpp").read_text(encoding="utf-8")
# The products one column further right.
MULTABLE_WIDER = MULTABLE.replace("write_integer(i * j, 2);", "write_integer(i * j, 3);")
# Goes on after its Enter: a difference seen only once a key is taken.
MULTABLE_GOES_ON = MULTABLE.replace("skip_line();", "skip_line();\n    write_text(\"bye\"_cp);\n    skip_line();")
# Runs on from its start, never drawing or waiting (a program that draws and
# then runs on shows what its screen library sent, which depends on time).
MULTABLE_NEVER_WAITS = MULTABLE.replace("start_screen();", "for (;;) {}\n    start_screen();")
# More than a stream exercise's 20 cases: a screen exercise makes one
# random case of every 40.
SCREEN_CASES = 40
LIBRARIES = {"digits": ["console", "terminal"], "multable": ["screen", "console", "terminal"]}
# Asks for more than the page's memory limit at once (natively it gets it:
# the native check limits the memory used, the page the memory allocated).
ALLOCATES_TOO_MUCH = DIGITS.replace("int main() {", "char* volatile kept;\n\nint main() {").replace(
    "closing_prompt();", "kept = new char[600 << 20];\n    closing_prompt();")


def setUpModule():
    editor_test.SITE = SITE
    editor_test.PROMISE_INTEGRATION = PROMISE_INTEGRATION
    editor_test.setUpModule()


def tearDownModule():
    editor_test.tearDownModule()


def native_report(source, name="digits", cases=CASES):
    """console-course check's report of `source` built natively against the
    tree's libraries, its program's path named as the page names it."""
    with tempfile.TemporaryDirectory() as folder:
        main = pathlib.Path(folder) / "main.cpp"
        main.write_text(source, encoding="utf-8")
        program = pathlib.Path(folder) / name
        archives = [str(NATIVE / f"{library}/libconsole-course-{library}.a") for library in LIBRARIES[name]]
        subprocess.run(["g++", "-std=c++20", "-O1", f"-I{ROOT}", str(main), *archives, "-o", str(program)],
                       check=True)
        checked = subprocess.run(
            [str(NATIVE / "checker/console-course-check"), "--course", str(NATIVE / "bin"),
             "--catalog", str(NATIVE / "catalog/catalog.json"), "--seed", str(SEED), "--cases", str(cases),
             name, str(program)], capture_output=True, text=True)
        return checked.stdout.replace(str(program), PAGE_NAME)


class CheckPage(Editor):
    def checks(self):
        return int(self.driver.find_element(editor_test.By.ID, "editor-bar").get_attribute("data-checks") or 0)

    def check(self):
        """The report of a Check, once it is shown."""
        before = self.checks()
        self.button("Check").click()
        self.wait_until_long(lambda: self.checks() > before, "the check's end")
        return self.driver.find_element(editor_test.By.ID, "check-report").text


def open_checked(source, name="digits", shows="введите натуральное число", cases=CASES):
    page = CheckPage(editor_test.driver, f"{editor_test.site}?program={name}&seed={SEED}&cases={cases}")
    page.wait_for_text(shows)
    page.edit_to(source)
    return page


class Check(unittest.TestCase):
    def test_a_wrong_answer_shows_the_native_report(self):
        page = open_checked(DIGITS_ONLY)
        report = page.check()
        # On a window wide enough for the report's lines.
        size = page.driver.get_window_size()
        page.driver.set_window_size(1920, 1080)
        page.driver.execute_script("document.getElementById('check-report').scrollIntoView({block: 'end'});")
        os.makedirs(ARTEFACTS, exist_ok=True)
        shot = "check-report.png" if PROMISE_INTEGRATION else "check-report-asyncify.png"
        page.driver.save_screenshot(os.path.join(ARTEFACTS, shot))
        page.driver.set_window_size(size["width"], size["height"])
        self.assertIn("-1", report)
        self.maxDiff = None
        self.assertEqual(report, native_report(DIGITS_ONLY).rstrip("\n"))

    def test_an_endless_loop_is_a_hang_and_the_page_stays_responsive(self):
        page = open_checked(ENDLESS)
        before = page.checks()
        page.button("Check").click()
        # While the endless program runs, a key typed in the editor shows.
        report = page.driver.find_element(editor_test.By.ID, "check-report")
        page.wait_until_long(lambda: report.text.startswith("Checking"), "the runs' start")
        page.driver.execute_script("document.execCommand('insertText', false, '//typed');")
        page.wait_until(lambda: "//typed" in page.editor_text(), "the typed key")
        self.assertEqual(page.checks(), before)
        page.wait_until_long(lambda: page.checks() > before, "the check's end")
        self.assertIn("time limit", report.text)

    def test_a_screen_exercise_is_checked_cell_by_cell_as_natively(self):
        self.maxDiff = None
        for source, verdict in ((MULTABLE_WIDER, "differs"), (MULTABLE_GOES_ON, "differs"),
                                (MULTABLE_NEVER_WAITS, "hang"), (MULTABLE, "agree")):
            with self.subTest(verdict=verdict):
                report = open_checked(source, "multable", "EXIT - ENTER", SCREEN_CASES).check()
                self.assertIn(verdict, report)
                self.assertEqual(report, native_report(source, "multable", SCREEN_CASES).rstrip("\n"))

    def test_printing_forever_is_cut_at_the_output_limit(self):
        report = open_checked(PRINTS_FOREVER).check()
        self.assertIn("MiB of output", report)

    def test_allocating_too_much_stops_at_the_memory_limit(self):
        report = open_checked(ALLOCATES_TOO_MUCH).check()
        self.assertIn("actual stopped at the memory limit (512 MiB).\n"
                      "Hint: too much memory: the program used more than the checker allows.", report)


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    NATIVE = pathlib.Path(sys.argv.pop(1)).resolve()
    ARTEFACTS = sys.argv.pop(1)
    if editor_test.WITHOUT_PROMISE_INTEGRATION in sys.argv:
        sys.argv.remove(editor_test.WITHOUT_PROMISE_INTEGRATION)
        PROMISE_INTEGRATION = False
    unittest.main(verbosity=2)
