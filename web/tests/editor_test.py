"""A student's own version of an exercise, edited, compiled and run in the
page: /usr/bin/python3 web/tests/editor_test.py SITE_FOLDER [--without-promise-integration]
With the option, the page is as in a browser without WebAssembly's
JavaScript Promise Integration: the programs are rewritten by binaryen's
Asyncify, which is then fetched and kept for a visit without the network."""
import contextlib
import pathlib
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Page, headless_chromium, static_server

ROOT = pathlib.Path(__file__).resolve().parents[2]
DIGITS = (ROOT / "programs/digits/main.cpp").read_text(encoding="utf-8")
COUNTED = "write_integer(static_cast<std::int32_t>(number_text.length()));"
# Counts the digits, not the minus.
DIGITS_ONLY = DIGITS.replace(COUNTED, "write_integer(static_cast<std::int32_t>(number_text.length()) - (number < 0));")
CHARCODE = (ROOT / "programs/charcode/main.cpp").read_text(encoding="utf-8")
NO_SEMICOLON = DIGITS.replace("skip_line();", "skip_line()")
# Programs that never wait, each after the prompt (drawn as it comes): an
# endless loop, one printing without end, one allocating without end.
PROMPTED = 'write_text("введите натуральное число "_cp);'
ENDLESS = DIGITS.replace(PROMPTED, PROMPTED + "\n    for (;;) {}")
PROMPT = "введите натуральное число "
PRINTS_FOREVER = DIGITS.replace(PROMPTED, PROMPTED + '\n    for (;;) write_text("%s"_cp);')
# Many writes, then a wait for the number, then as many again.
MANY_WRITES = "for (std::int32_t k = 0; k < 40000; ++k) write_text(\"x\"_cp);"
PRINTS_AROUND_A_WAIT = DIGITS.replace(PROMPTED, MANY_WRITES + PROMPTED).replace(
    "skip_line();", "skip_line();" + MANY_WRITES)
# Run's output limit between two waits for input (editor/run-limits.js).
OUTPUT_LIMIT_BYTES, OUTPUT_LIMIT_WRITES = 1 << 20, 1 << 16


def allocating_forever(each_block=""):
    """digits allocating a MiB at a time without end, doing `each_block` after each."""
    return DIGITS.replace("#include", "#include <cstring>\n#include").replace(
        "int main() {", "char* volatile kept;\n\nint main() {").replace(
        PROMPTED, PROMPTED + "\n    for (Integer blocks = 1;; blocks = blocks + 1) {\n"
        "        char* block = new char[1 << 20];\n        std::memset(block, 1, 1 << 20);\n"
        "        kept = block;\n" + each_block + "    }")


ALLOCATES_FOREVER = allocating_forever()
# Counts its MiB, each 64th shown.
COUNTS_ITS_MEMORY = allocating_forever('        if (blocks % 64 == 0) { write_integer(blocks); write_text(" "_cp); }\n')
SITE = None
PROMISE_INTEGRATION = True
WITHOUT_PROMISE_INTEGRATION = "--without-promise-integration"
# The first Run fetches the compiler (about 100 MB from the loopback).
COMPILE_SECONDS = 240


def setUpModule():
    global server, site, driver
    # Closed by the offline test too (closing twice does nothing).
    server = contextlib.ExitStack()
    site = server.enter_context(static_server(SITE))
    driver = headless_chromium(promise_integration=PROMISE_INTEGRATION)


def tearDownModule():
    driver.quit()
    server.close()


class Editor(Page):
    def button(self, name):
        return self.driver.find_element(By.XPATH, f"//button[normalize-space()='{name}']")

    def editor_text(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#editor .cm-line'), l => l.textContent).join('\\n');")

    def edit_to(self, text):
        """The shown file's whole text replaced, as typed."""
        if not self.driver.find_elements(By.CSS_SELECTOR, "#editor .cm-content"):
            self.button("Edit").click()
        self.wait_until(lambda: self.driver.find_elements(By.CSS_SELECTOR, "#editor .cm-content"), "the editor")
        content = self.driver.find_element(By.CSS_SELECTOR, "#editor .cm-content")
        content.click()
        content.send_keys(Keys.CONTROL, "a")
        self.driver.execute_script("document.execCommand('insertText', false, arguments[0]);", text)
        self.wait_until(lambda: self.editor_text() == text, "the edited text")

    def compiles(self):
        return int(self.driver.find_element(By.ID, "editor-bar").get_attribute("data-compiles") or 0)

    def run_edit(self, then_text):
        """Run, once the compile has ended and the terminal shows `then_text`."""
        before = self.compiles()
        self.button("Run").click()
        self.wait_until_long(lambda: self.compiles() > before, "the compile's end")
        self.wait_for_text(then_text)

    def wait_until_long(self, condition, what):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, COMPILE_SECONDS, poll_frequency=0.05).until(lambda _: condition(), what)

    def cached(self):
        """The addresses the site's service worker keeps."""
        return self.driver.execute_async_script(
            "caches.open('console-course').then(c => c.keys()).then(keys => arguments[0](keys.map(k => k.url)));")

    def program_workers(self):
        """The ids of the Web Workers that run an edited program."""
        targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        return {target["targetId"] for target in targets
                if target["type"] == "worker" and target["url"].endswith("/program-worker.js")}

    def marks(self, kind):
        """Line numbers (from 1) of the editor's lines marked `kind`."""
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#editor .cm-line'))"
            ".map((l, i) => [l.dataset.mark, i + 1]).filter(([m]) => m === arguments[0]).map(([, i]) => i);",
            kind)


def open_digits():
    page = Editor(driver, f"{site}?program=digits")
    page.wait_for_text("введите натуральное число")
    return page


class EditedPrograms(unittest.TestCase):
    # In order: the first Run fetches the compiler, which the later ones and
    # the offline visit take from the cache.
    def test_1_an_edit_runs_in_the_terminal(self):
        page = open_digits()
        page.button("Reset").click()
        page.edit_to(DIGITS_ONLY)
        page.run_edit("введите натуральное число")
        page.type("-5" + Keys.ENTER)
        page.wait_for_text("цифр 1")
        # A digit count's wait in the closing prompt marks its statement.
        self.assertEqual(page.marks("running-line"), [19])
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)
        # binaryen is fetched, and kept, only where the program needs it.
        self.assertEqual(driver.execute_script("return typeof WebAssembly.Suspending"),
                         "function" if PROMISE_INTEGRATION else "undefined")
        self.assertEqual(any("/compiler/binaryen/" in address for address in page.cached()), not PROMISE_INTEGRATION)

    def test_2_a_compile_error_is_shown_and_marked(self):
        page = open_digits()
        page.edit_to(NO_SEMICOLON)
        page.run_edit("did not start")
        errors = driver.find_element(By.ID, "compile-errors").text
        self.assertRegex(errors, r"programs/digits/main\.cpp:12:\d+: error: expected ';'")
        self.assertEqual(page.marks("error-line"), [12])
        self.assertIn("did not start", page.text())
        page.edit_to(DIGITS)
        page.run_edit("введите натуральное число")
        self.assertEqual(page.marks("error-line"), [])
        self.assertTrue(driver.find_element(By.ID, "compile-errors").get_attribute("hidden"))

    def test_3_a_run_time_error_names_and_marks_the_edited_line(self):
        # (edited source, typed, error number, the failing line)
        cases = [
            ("\n\n" + DIGITS, "12a", 106, 13),  # a letter where a number is due
            # a division by zero
            (DIGITS.replace("skip_line();", "skip_line();\n    Real48 zero = number - number;\n    zero = 1_r / zero;"),
             "7", 200, 14),
        ]
        for source, typed, error, line in cases:
            with self.subTest(error=error):
                page = open_digits()
                page.edit_to(source)
                page.run_edit("введите натуральное число")
                page.type(typed + Keys.ENTER)
                self.assertEqual(page.exit_code(), error)
                self.assertRegex(page.status(),
                                 rf"Runtime error {error} at [0-9A-F]{{4}}:[0-9A-F]{{4}}: main\.cpp, line {line}$")
                self.assertEqual(page.marks("running-line"), [line])

    def test_4_reload_keeps_the_edit_and_reset_restores(self):
        page = open_digits()
        page.edit_to(DIGITS_ONLY)
        page = open_digits()
        page.wait_until(lambda: page.editor_text() == DIGITS_ONLY, "the kept edit")
        page.button("Reset").click()
        page.wait_until(lambda: page.editor_text() == DIGITS, "the course's source")
        page = open_digits()
        self.assertFalse(driver.find_elements(By.CSS_SELECTOR, "#editor .cm-content"))

    def test_5_keyboard_alone_reaches_the_controls_and_leaves_the_editor(self):
        page = open_digits()
        page.button("Edit").click()
        page.wait_until(lambda: page.focused() == "cm-content", "the editor's focus")
        active = lambda: driver.switch_to.active_element
        # Tab indents in the editor; Esc then Tab leaves it (CodeMirror's convention).
        before = page.editor_text()
        active().send_keys(Keys.TAB)
        page.wait_until(lambda: page.editor_text() != before, "Tab's indent")
        self.assertEqual(page.focused(), "cm-content")
        active().send_keys(Keys.ESCAPE)
        active().send_keys(Keys.TAB)
        self.assertNotEqual(page.focused(), "cm-content")
        reached = set()
        for _ in range(40):
            reached.add(driver.execute_script("return document.activeElement.textContent"))
            active().send_keys(Keys.SHIFT, Keys.TAB)
        self.assertTrue({"Edit", "Run", "Reset"} <= reached, reached)
        page.button("Reset").click()

    def test_6_an_endless_loop_leaves_the_page_responsive_and_run_again_or_reset_ends_it(self):
        page = open_digits()
        page.edit_to(ENDLESS)
        page.run_edit("введите натуральное число")
        # While it runs, a key typed in the editor shows.
        content = driver.find_element(By.CSS_SELECTOR, "#editor .cm-content")
        content.click()
        content.send_keys("//typed")
        page.wait_until(lambda: "//typed" in page.editor_text(), "the typed key")
        self.assertTrue(page.running())
        [looping] = page.program_workers()
        page.run_again()
        page.wait_until(lambda: page.program_workers() - {looping}, "the new run's worker")
        page.wait_until(lambda: looping not in page.program_workers(), "the left run's worker to end")
        page.button("Reset").click()
        page.wait_until(lambda: not page.program_workers(), "the run's end by Reset")
        self.assertEqual(page.status(), "The program was ended by Reset.")

    def test_7_a_program_printing_without_end_is_cut_at_the_output_limit(self):
        # (what each write prints, how many x the terminal shows after the prompt)
        cases = [("x", OUTPUT_LIMIT_WRITES - 1), ("x" * 100, OUTPUT_LIMIT_BYTES - len(PROMPT.encode()))]
        for written, shown in cases:
            with self.subTest(written=len(written)):
                page = open_digits()
                page.edit_to(PRINTS_FOREVER % written)
                page.run_edit("xxxxxxxx")
                page.wait_until_long(lambda: not page.running(), "the cut")
                self.assertEqual(page.exit_code(), 137)
                self.assertEqual(page.status(), "The program was stopped at the output limit "
                                                "(1 MiB or 65536 writes without waiting for input): exit code 137.")
                # The last row: where the text the terminal took ends.
                self.assertEqual(page.rows()[-1].rstrip(), "x" * ((len(PROMPT) + shown) % 80))

    def test_7a_the_output_limit_counts_from_the_last_wait_for_input(self):
        page = open_digits()
        page.edit_to(PRINTS_AROUND_A_WAIT)
        page.run_edit(PROMPT.rstrip())
        page.type("5" + Keys.ENTER)
        page.wait_for_text("цифр 1")
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)

    def test_8_a_program_allocating_without_end_stops_at_the_memory_limit(self):
        page = open_digits()
        page.edit_to(COUNTS_ITS_MEMORY)
        page.run_edit("введите натуральное число")
        page.wait_until_long(lambda: not page.running(), "the program's end")
        self.assertEqual(page.status(), "The program has stopped at the memory limit (512 MiB): exit code 134.")
        # The program's own data and stack take some of it.
        self.assertTrue(page.text().endswith("число 64 128 192 256 320 384 448"), page.text())

    def test_8b_a_screen_exercise_runs_its_line_editor(self):
        # Its waits for keys come through the console's binding, a call
        # through a function pointer.
        page = Editor(driver, f"{site}?program=charcode")
        page.wait_for_text("символ")
        page.button("Edit").click()
        page.edit_to(CHARCODE.replace("символ и код символа", "знак и код знака"))
        page.run_edit("знак")
        page.wait_for_row(1, "   знак и код знака A  - 65")
        page.type("xy" + Keys.BACKSPACE + "z")
        page.wait_for_row(2, "   xz ")
        page.type(Keys.ENTER)
        page.wait_for_row(1, "   Программадан шыгу ушiн Enter бас")
        self.assertEqual(page.marks("running-line"), [23])
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)
        page.button("Reset").click()

    def test_8a_a_program_whose_worker_does_not_load_ends_its_run(self):
        page = open_digits()
        page.edit_to(DIGITS_ONLY)
        # The program's worker script fails as it loads.
        page.driver.execute_script("""
            const PageWorker = window.Worker;
            window.Worker = class extends PageWorker {
              constructor(url, options) {
                const failing = String(url).endsWith('/program-worker.js');
                super(failing ? 'data:text/javascript,throw new Error("no worker")' : url, options);
              }
            };""")
        page.button("Run").click()
        page.wait_until_long(lambda: "could not be started" in page.status(), "the run's end")
        self.assertEqual(page.status(),
                         "The program could not be started (its worker did not load): exit code 127.")
        self.assertEqual(page.exit_code(), 127)

    def test_9_offline_the_page_still_edits_compiles_and_runs(self):
        # The network cut: the site's server ends (last, for that reason).
        server.close()
        page = open_digits()
        page.edit_to(DIGITS_ONLY)
        page.run_edit("введите натуральное число")
        page.type("-42" + Keys.ENTER)
        page.wait_for_text("цифр 2")


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    if WITHOUT_PROMISE_INTEGRATION in sys.argv:
        sys.argv.remove(WITHOUT_PROMISE_INTEGRATION)
        PROMISE_INTEGRATION = False
    unittest.main(verbosity=2)
