"""The page for a screen reader and by axe-core: the Russian texts marked
Russian, what the program says and where it waits told at each wait, and
no fault axe-core finds on the start page, three exercises and an unknown
one, on a laptop's window and a phone. Run by web/test on a built site:
    /usr/bin/python3 web/tests/access_test.py SITE_FOLDER AXE_CORE_JS"""
import pathlib
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Page, Session, headless_chromium, static_server

SITE = AXE = None  # from the command line
CLOSING_LINE = "Программадан шыгу ушiн Enter бас"
# What the live region may hold at most: the newest 400 characters of the
# screen, the ellipsis and where the program waits.
MOST_ANNOUNCED = 460


def setUpModule():
    global session
    session = Session(SITE)


def tearDownModule():
    session.close()


def announced(driver):
    return driver.find_element(By.ID, "announce").get_attribute("textContent")


class ForAScreenReader(unittest.TestCase):
    def test_russian_texts_are_marked_russian(self):
        session.open("digits", "число")
        driver = session.driver
        Page.wait_for(driver, lambda: driver.find_elements(By.CSS_SELECTOR, "#source .hljs-string"), "the source")
        Page.wait_for(driver, lambda: driver.find_element(By.ID, "example").text, "the example")
        language = "return arguments[0].closest('[lang]').lang;"
        for selector in ("#terminal .xterm-accessibility", "#example"):
            self.assertEqual(driver.execute_script(language, driver.find_element(By.CSS_SELECTOR, selector)), "ru",
                             selector)
        strings = driver.find_elements(By.CSS_SELECTOR, "#source .hljs-string")
        self.assertIn("ru", [driver.execute_script(language, text) for text in strings
                             if "введите" in text.get_attribute("textContent")])
        self.assertEqual(driver.execute_script("return document.documentElement.lang"), "en")

    def test_each_wait_tells_what_changed_and_where_it_waits(self):
        page = session.open("digits", "число")
        driver = session.driver
        page.wait_until(lambda: announced(driver) == "введите натуральное число Waiting at main.cpp, line 11.",
                        "the first wait told")
        page.type("305" + Keys.ENTER)
        told = f"в числе305 количество  цифр 3\n{CLOSING_LINE} Waiting at main.cpp, line 19."
        page.wait_until(lambda: told in announced(driver), "the second wait told")

    def test_a_whole_screen_is_told_bounded(self):
        page = session.open("codetable", CLOSING_LINE)
        driver = session.driver
        # A screen program may wait at its statement before its screen is
        # drawn, and again after: the screen is told at one of the waits.
        told = f"{CLOSING_LINE} Waiting at main.cpp, line 49."
        page.wait_until(lambda: told in announced(driver), "the screen and the wait told")
        self.assertLessEqual(len(announced(driver)), MOST_ANNOUNCED)


# Each page once it has settled: its list, or its program waiting with its texts.
PAGES = [("", None), ("?program=digits", "число"), ("?program=codetable", CLOSING_LINE),
         ("?program=weekday", "->"), ("?program=nosuch", None)]
SIZES = [{"window": (1280, 720)}, {"phone": (375, 667)}]


class AxeCore(unittest.TestCase):
    def test_no_violation_anywhere(self):
        axe = pathlib.Path(AXE).read_text(encoding="utf-8")
        with static_server(SITE) as site:
            for size in SIZES:
                driver = headless_chromium(**size)
                try:
                    for address, ready in PAGES:
                        with self.subTest(size=size, page=address):
                            driver.get(site + address)
                            if ready:
                                page = Page(driver)
                                page.wait_for_text(ready)
                                page.wait_until(lambda: page.marked() and driver.find_element(By.ID, "example").text,
                                                "the mark and the texts")
                            else:
                                Page.wait_for(driver, lambda: driver.find_elements(By.CSS_SELECTOR, "#list li")
                                              or "nosuch" in driver.find_element(By.ID, "status").text, "the page")
                            driver.execute_script(axe)
                            found = driver.execute_async_script("""
                                const done = arguments[0];
                                axe.run(document, { resultTypes: ['violations'] }).then(result => done(
                                  result.violations.map(v => [v.id, v.impact, v.nodes.map(n => n.target.join(' '))])));""")
                            self.assertEqual(found, [])
                finally:
                    driver.quit()


if __name__ == "__main__":
    SITE, AXE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
