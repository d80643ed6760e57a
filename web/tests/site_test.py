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

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Page, Session

HERE = pathlib.Path(__file__).resolve().parent
SITE = ARTEFACTS = None  # from the command line
CLOSING_LINE = "Программадан шыгу ушiн Enter бас"
ERROR_LINE = re.compile(r"Runtime error (\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})\.")


def setUpModule():
    global session, site, driver
    session = Session(SITE)
    site, driver = session.site, session.driver


def tearDownModule():
    session.close()


def open_program(name, ready_text):
    return session.open(name, ready_text)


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


class LineModeKeys(unittest.TestCase):
    """The stream programs' line mode, key for key as a Linux terminal's."""

    def test_editing_keys(self):
        # afront: its line comes back with each Latin a in front; the echo
        # stands on row 2, the result on row 3.
        tab, backspace = Keys.TAB, Keys.BACKSPACE
        cases = [
            ("Tab to the next multiple of eight", ["ab" + tab + "c"], "ab      c", "ab\tc"),
            ("Backspace over a Tab", ["ab" + tab + backspace + "c"], "abc", "abc"),
            ("Ctrl-W the word before", ["one two  ", "^w", "x"], "one x", "one x"),
            ("Ctrl-W over signs", ["one two+-", "^w", "^w", "y"], "y", "y"),
            ("Ctrl-U the line", ["abc", "^u", "d"], "d", "d"),
            # The program gets the key's byte: its echo of it draws nothing.
            ("Ctrl-V a control key as it is", ["x", "^v", "^u", "y"], "x^Uy", "xy"),
            ("Ctrl-Z discards the line", ["abc", "^z", "d"], "abc^Zd", "d"),
        ]
        for what, keys, echo, line in cases:
            with self.subTest(what):
                page = open_program("afront", "введите строку")
                for key in keys:
                    if key.startswith("^"):
                        page.ctrl(key[1])
                    else:
                        page.type(key)
                page.wait_for_row(2, echo)
                page.type(Keys.ENTER)
                page.wait_for_text(CLOSING_LINE)
                self.assertEqual(page.rows()[1].rstrip(), echo)
                self.assertTrue(page.running())
                self.assertEqual(page.rows()[2].rstrip(), line.replace("\t", "      "))

    def test_backspace_across_a_wrapped_row(self):
        page = open_program("afront", "введите строку")
        page.type("b" * 81)
        page.wait_for_row(3, "b")
        page.type(Keys.BACKSPACE * 2)
        page.wait_until(lambda: page.rows()[1].rstrip() == "b" * 79, "79 b on the first row")
        self.assertEqual(page.rows()[2].rstrip(), "")
        page.type("c" + Keys.ENTER)
        page.wait_for_text(CLOSING_LINE)
        self.assertEqual(page.rows()[1].rstrip(), "b" * 79 + "c")

    def test_ctrl_backslash_quits(self):
        page = open_program("digits", "число")
        page.type("12")
        page.ctrl("\\")
        self.assertEqual(page.exit_code(), 131)
        self.assertIn("число 12^\\", page.text())


class ForEveryStudent(unittest.TestCase):
    def test_the_prompt_reaches_a_screen_reader(self):
        open_program("digits", "введите натуральное число")
        page = Page(driver)

        def spoken():
            nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            return " ".join(str(node.get(field, {}).get("value", ""))
                            for node in nodes for field in ("name", "value"))
        page.wait_until(lambda: "введите натуральное число" in spoken(), "the prompt in the tree")

    def test_the_focus_leaves_the_terminal_by_its_key_or_its_button(self):
        page = open_program("digits", "число")
        self.assertEqual(page.focused(), "xterm-helper-textarea")
        page.type(Keys.F6)
        self.assertEqual(page.focused(), "again")
        self.assertTrue(page.running())
        # The button before the terminal goes past it in the same way.
        driver.find_element(By.ID, "leave").click()
        self.assertEqual(page.focused(), "again")
        # Back into the terminal: the program reads on.
        driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").click()
        page.type("305" + Keys.ENTER)
        page.wait_for_text(CLOSING_LINE)

    def test_keys_after_the_end_do_nothing(self):
        # As in a terminal whose program has ended: the error and its status
        # stay; "Run again" is one Tab away.
        page = open_program("digits", "число")
        page.type("x" + Keys.ENTER)
        self.assertEqual(page.exit_code(), 106)
        shown, status = page.text(), page.status()
        self.assertEqual(page.focused(), "xterm-helper-textarea")
        page.type(Keys.ENTER + "12" + Keys.ENTER + Keys.ENTER)
        page.settle()
        self.assertEqual((page.text(), page.status(), page.exit_code()), (shown, status, 106))
        page.type(Keys.TAB)
        self.assertEqual(page.focused(), "again")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait_for_text("введите натуральное число")
        self.assertEqual(page.focused(), "xterm-helper-textarea")

    def test_every_control_shows_its_focus(self):
        # Tab from the page's start through every control; out of the
        # terminal, which takes Tab for the program, by its key.
        page = open_program("digits", "число")
        driver.execute_script("document.getElementById('home').focus()")
        seen = []
        for _ in range(10):
            focused = page.focused()
            if focused == "body" or focused in seen:
                break
            seen.append(focused)
            mark = driver.execute_script("""
                const e = document.activeElement;
                const owner = e.classList.contains('xterm-helper-textarea') ? e.closest('#terminal') : e;
                const style = getComputedStyle(owner);
                return [style.outlineStyle, parseFloat(style.outlineWidth)];""")
            self.assertNotEqual(mark[0], "none", focused)
            self.assertGreaterEqual(mark[1], 2, focused)
            leave = Keys.F6 if focused == "xterm-helper-textarea" else Keys.TAB
            ActionChains(driver).send_keys(leave).perform()
        # The source's boxes scroll by keys too: they come after.
        self.assertEqual(seen[:5], ["home", "summary", "leave", "xterm-helper-textarea", "again"])

    def test_the_page_colours_meet_wcag_aa(self):
        open_program("digits", "число")
        failing = driver.execute_script(CONTRAST_CHECK)
        self.assertEqual(failing, [])


# Every text of the page outside the terminal against the background it
# stands on: WCAG's contrast ratio, at least 4.5.
CONTRAST_CHECK = """
const channel = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
const parse = (colour) => colour.match(/[\\d.]+/g).map(Number);
const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
const background = (element) => {
  for (let e = element; e; e = e.parentElement) {
    const colour = parse(getComputedStyle(e).backgroundColor);
    if (colour.length < 4 || colour[3] > 0) return colour;
  }
  return [255, 255, 255];
};
const failing = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const element = node.parentElement;
  if (!node.textContent.trim() || element.closest('#terminal') || !element.getClientRects().length) continue;
  const lighter = [luminance(parse(getComputedStyle(element).color)), luminance(background(element))];
  const ratio = (Math.max(...lighter) + 0.05) / (Math.min(...lighter) + 0.05);
  if (ratio < 4.5) failing.push([node.textContent.slice(0, 30), ratio.toFixed(2)]);
}
return failing;
"""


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


def as_shown(text):
    """A catalog text as the page shows it: from a capital, without the
    backticks around its code."""
    return (text[:1].upper() + text[1:]).replace("`", "")


def catalog():
    return json.loads((pathlib.Path(SITE) / "catalog.json").read_text(encoding="utf-8"))["programs"]


class ThePage(unittest.TestCase):
    def test_the_list_names_every_program_with_its_summary(self):
        driver.get(site)
        programs = catalog()
        self.assertEqual(len(programs), 19)
        items = driver.find_elements(By.CSS_SELECTOR, "#list li")
        self.assertEqual([item.text.split("\n") for item in items],
                         [[p["program"], as_shown(p["summary"])] for p in programs])
        # The catalog's `code` is code on the page.
        codes = driver.find_elements(By.CSS_SELECTOR, "#list .summary code")
        self.assertIn("0x", [code.text for code in codes])

    def test_esc_closes_the_menu(self):
        open_program("digits", "число")
        menu = driver.find_element(By.CSS_SELECTOR, "#menu summary")
        menu.click()
        self.assertTrue(driver.execute_script("return document.querySelector('#menu details').open"))
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(driver.execute_script("return document.querySelector('#menu details').open"))
        self.assertEqual(driver.execute_script("return document.activeElement.tagName"), "SUMMARY")

    def test_choosing_a_program_runs_it_with_the_focus_in_its_terminal(self):
        driver.get(site)
        driver.find_element(By.LINK_TEXT, "digits").click()
        page = Page(driver)
        page.wait_for_text("введите натуральное число")
        self.assertEqual(page.focused(), "xterm-helper-textarea")

    def test_an_exercise_shows_the_catalog_and_its_sources(self):
        # factratio: a source of its own beside main.cpp, and codes of its own.
        entry = next(p for p in catalog() if p["program"] == "factratio")
        open_program("factratio", "введите a,b,c")
        about = driver.find_element(By.ID, "about")
        for text in (entry["summary"], entry["reads"], entry["exit_codes"]):
            self.assertIn(" ".join(as_shown(text).split()), " ".join(about.get_attribute("textContent").split()))
        example = driver.find_element(By.ID, "example").get_attribute("textContent")
        self.assertEqual(example, "$ " + entry["example"])
        shown = driver.execute_script("""return Array.from(document.querySelectorAll('#source ol'),
            list => [list.getAttribute('aria-label'), Array.from(list.children, item => item.textContent)]);""")
        self.assertEqual([path for path, _ in shown], entry["sources"])
        for path, lines in shown:
            text = (HERE.parent.parent / path).read_text(encoding="utf-8")
            self.assertEqual(lines, text.rstrip("\n").split("\n"), path)
        # Highlighted by highlight.js: its classes on the keywords.
        self.assertTrue(driver.find_elements(By.CSS_SELECTOR, "#source .hljs-keyword"))

    def test_the_font_has_every_code_page_866_glyph(self):
        # The terminal floor's table of the PC's glyphs, against the
        # characters of the site's font (WOFF2, read with fontTools).
        from fontTools.ttLib import TTFont
        header = (HERE.parent.parent / "terminal" / "cp866.h").read_text(encoding="utf-8")
        table = re.search(r"cp866_glyph\[256\] = \{(.*?)\};", header, re.S).group(1)
        codes = [int(code, 16) for code in re.findall(r"0x([0-9A-Fa-f]+)", table)]
        self.assertEqual(len(codes), 256)
        font = TTFont(pathlib.Path(SITE) / "fonts" / "DejaVuSansMono.woff2")
        self.assertEqual(sorted(set(codes) - set(font.getBestCmap())), [])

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
