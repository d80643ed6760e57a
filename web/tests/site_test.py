"""The web site in a real browser: the programs as a person at the page
meets them. Run by web/test on a built site:
    /usr/bin/python3 web/tests/site_test.py SITE_FOLDER ARTEFACT_FOLDER"""
import json
import os
import pathlib
import re
import subprocess
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Page, headless_chromium, static_server

HERE = pathlib.Path(__file__).resolve().parent
SITE = ARTEFACTS = None  # from the command line
CLOSING_LINE = "Программадан шыгу ушiн Enter бас"
ERROR_LINE = re.compile(r"Runtime error (\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})\.")


def setUpModule():
    global server, site, driver
    server = static_server(SITE)
    site = server.__enter__()
    driver = headless_chromium()


def tearDownModule():
    driver.quit()
    server.__exit__(None, None, None)


def open_program(name, ready_text):
    """The program's page, once its terminal shows `ready_text`."""
    page = Page(driver, f"{site}?program={name}")
    page.wait_for_text(ready_text)
    return page


class StreamPrograms(unittest.TestCase):
    def test_digits_typed_as_a_person_would(self):
        page = open_program("digits", "введите натуральное число")
        self.assertTrue(page.running())
        # Line mode: echo, and Backspace taking back a character.
        page.type("3059")
        page.wait_for_text("число 3059")
        page.type(Keys.BACKSPACE)
        page.wait_until(lambda: page.rows()[0].rstrip().endswith("число 305"), "the erased 9")
        page.type(Keys.ENTER)
        page.wait_for_text(CLOSING_LINE)
        self.assertEqual(page.text(), "введите натуральное число 305\n"
                                      "в числе305 количество  цифр 3\n" + CLOSING_LINE)
        self.assertTrue(page.running())
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)

    def test_a_run_time_error_stops_with_its_code_and_location(self):
        page = open_program("digits", "число")
        page.type("12a" + Keys.ENTER)
        self.assertEqual(page.exit_code(), 106)
        stop = ERROR_LINE.search(page.text())
        self.assertIsNotNone(stop, page.text())
        self.assertEqual(stop.group(1), "106")
        self.assertEqual(page.rows()[1].rstrip(), stop.group(0))
        # The location names the statement: main's line 11, the number's read.
        located = subprocess.run([str(HERE.parent / "locate"), "digits", stop.group(2)],
                                 capture_output=True, text=True, check=True).stdout
        self.assertRegex(located, r"programs/digits/main\.cpp:11:")

    def test_each_failing_statement_has_a_location_of_its_own(self):
        # mean3a's first and second number, read by two statements.
        locations = []
        for typed in (["1x"], ["1", "2x"]):
            page = open_program("mean3a", "первое число")
            for line in typed:
                page.type(line + Keys.ENTER)
            self.assertEqual(page.exit_code(), 106)
            locations.append(ERROR_LINE.search(page.text()).group(2))
        self.assertNotEqual(locations[0], locations[1])

    def test_run_again_is_a_fresh_instance(self):
        page = open_program("digits", "число")
        page.type("x" + Keys.ENTER)
        self.assertEqual(page.exit_code(), 106)
        first_stop = ERROR_LINE.search(page.text()).group(0)
        page.run_again()
        # The attribute goes at the new run; the program starts from its beginning.
        page.wait_until(page.running, "the attribute removed")
        page.wait_for_text("введите натуральное число")
        self.assertNotIn("Runtime", page.text())
        page.type("x" + Keys.ENTER)
        self.assertEqual(page.exit_code(), 106)
        self.assertEqual(ERROR_LINE.search(page.text()).group(0), first_stop)

    def test_afront_takes_a_cyrillic_word(self):
        page = open_program("afront", "введите строку")
        page.type("Мама banana" + Keys.ENTER)
        page.wait_for_text(CLOSING_LINE)
        # Only the Latin a moves; the Cyrillic а stays where it is.
        self.assertEqual(page.rows()[2].rstrip(), "aaaМама bnn")
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)

    def test_ctrl_d_ends_the_input_once(self):
        # As on a terminal, each read at the end of input asks again: one
        # Ctrl-D ends the line read, one the skip to the next line, one the
        # closing prompt.
        page = open_program("afront", "введите строку")
        page.ctrl("d")
        page.ctrl("d")
        page.wait_for_text(CLOSING_LINE)
        self.assertTrue(page.running())
        page.ctrl("d")
        self.assertEqual(page.exit_code(), 0)

    def test_ctrl_c_in_a_line_being_typed(self):
        # The console holds the interrupt key: its end, 255. weekday does
        # not: it dies of SIGINT, and the page shows what a shell shows.
        cases = [("digits", "число", "число 12^C", 255), ("weekday", "->", "->12^C", 130)]
        for program, prompt, echo, exit_code in cases:
            with self.subTest(program):
                page = open_program(program, prompt)
                page.type("12")
                page.ctrl("c")
                self.assertEqual(page.exit_code(), exit_code)
                self.assertIn(echo, page.text())


class Weekday(unittest.TestCase):
    def start(self):
        page = open_program("weekday", "->")
        page.type("3" + Keys.ENTER)
        page.wait_for_text("Среда")
        return page

    def test_its_last_key_is_its_exit_code(self):
        page = self.start()
        self.assertTrue(page.running())
        page.type("x")
        self.assertEqual(page.exit_code(), ord("x"))

    def test_ctrl_c_as_its_last_key_is_code_3(self):
        page = self.start()
        page.ctrl("c")
        self.assertEqual(page.exit_code(), 3)


class ScreenPrograms(unittest.TestCase):
    def test_codetable_whole_screen(self):
        page = open_program("codetable", CLOSING_LINE)
        page.wait_for_row(19, " " + CLOSING_LINE)
        expected = (HERE / "codetable.screen").read_text(encoding="utf-8").splitlines()
        self.assertEqual([row.rstrip() for row in page.rows()],
                         expected + [""] * (25 - len(expected)))
        page.screenshot(os.path.join(ARTEFACTS, "codetable.png"))
        page.type("abc")
        page.wait_for_row(20, " abc")
        page.type(Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)

    def test_charcode_line_editor(self):
        page = open_program("charcode", "символ")
        page.wait_for_row(1, "   символ и код символа A  - 65")
        page.type("xy")
        page.wait_for_row(2, "   xy")
        page.type(Keys.BACKSPACE + "z")
        page.wait_for_row(2, "   xz ")
        page.type(Keys.ENTER)
        page.wait_for_row(1, "   " + CLOSING_LINE)
        self.assertEqual(page.rows()[1].rstrip(), "")
        page.type("zz" + Keys.ENTER)
        self.assertEqual(page.exit_code(), 0)
        self.assertEqual(page.rows()[0][:6], "   zz ")

    def test_ctrl_c_is_ctrl_break(self):
        page = open_program("codetable", CLOSING_LINE)
        page.wait_for_row(19, " " + CLOSING_LINE)
        page.ctrl("c")
        self.assertEqual(page.exit_code(), 255)
        self.assertEqual(page.rows()[19][:4], " ^C ")


class ThePage(unittest.TestCase):
    def test_the_list_names_every_program_with_its_description(self):
        driver.get(site)
        programs = json.loads((pathlib.Path(SITE) / "programs.json").read_text(encoding="utf-8"))
        self.assertEqual(len(programs), 19)
        items = driver.find_elements(By.CSS_SELECTOR, "#programs li")
        self.assertEqual([item.text.split("\n") for item in items],
                         [[p["name"], p["description"]] for p in programs])

    def test_choosing_a_program_runs_it_with_the_focus_in_its_terminal(self):
        driver.get(site)
        driver.find_element(By.LINK_TEXT, "digits").click()
        page = Page(driver)
        page.wait_for_text("введите натуральное число")
        focused = driver.switch_to.active_element
        self.assertEqual(focused.get_attribute("class"), "xterm-helper-textarea")

    def test_the_font_has_every_code_page_866_glyph(self):
        # The terminal floor's table of the PC's glyphs, against the
        # characters the site's font has (fontconfig's view of it).
        header = (HERE.parent.parent / "terminal" / "cp866.h").read_text(encoding="utf-8")
        table = re.search(r"cp866_glyph\[256\] = \{(.*?)\};", header, re.S).group(1)
        codes = [int(code, 16) for code in re.findall(r"0x([0-9A-Fa-f]+)", table)]
        self.assertEqual(len(codes), 256)
        glyphs = set(codes)
        charset = subprocess.run(
            ["fc-query", "--format=%{charset}", str(pathlib.Path(SITE) / "fonts" / "DejaVuSansMono.ttf")],
            capture_output=True, text=True, check=True).stdout.split()
        ranges = [[int(end, 16) for end in part.split("-")] for part in charset]
        covered = {code for code in glyphs for r in ranges if r[0] <= code <= r[-1]}
        self.assertEqual(sorted(glyphs - covered), [])

    def test_every_request_stays_on_the_site(self):
        page = open_program("digits", "число")
        addresses = driver.execute_script(
            "return performance.getEntriesByType('resource').map(entry => entry.name);")
        self.assertTrue(addresses)
        for address in addresses:
            self.assertTrue(address.startswith(site), address)


if __name__ == "__main__":
    SITE, ARTEFACTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
