"""The exercise page on the screens students have: at each window size and
on phones, the terminal with its status line and "Run again" in view and
focused when the page opens, nothing wider than the screen, the exercise's
text and source there, and nothing moved on the way (the texts come first,
in the room the terminal then opens in). A screenshot of each size goes to the artefacts.
Run by web/test on a built site:
    /usr/bin/python3 web/tests/layout_test.py SITE_FOLDER ARTEFACT_FOLDER"""
import contextlib
import os
import sys
import unittest

from selenium.webdriver.common.by import By

from browser import Page, headless_chromium, static_server

SITE = ARTEFACTS = None  # from the command line
# Browser windows by their outer size, and phones by their screen's.
WINDOWS = [(1280, 720), (1366, 768), (1440, 900), (1920, 1080), (1200, 900), (640, 480)]
PHONES = [(375, 667), (412, 915), (667, 375), (640, 360)]
WIDE = 1280
# Lighthouse's least legible font size.
READABLE = 12

BOXES = """
const box = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                      return [r.left, r.top, r.right, r.bottom]; };
return { width: innerWidth, height: innerHeight,
         scrollWidth: document.documentElement.scrollWidth,
         terminal: box('terminal'), status: box('status'), again: box('again'),
         source: box('source'), summary: box('summary'),
         summaryText: document.getElementById('summary').textContent,
         sourceLines: document.querySelectorAll('#source li').length,
         fontSize: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
         cursor: box('terminal') && (() => { const r = document.querySelector('.xterm-helper-textarea').getBoundingClientRect();
                                             return [r.left, r.top, r.right, r.bottom]; })() };
"""


# Before the page's own scripts: every layout shift, as the browser reports it.
SHIFTS = """window.layoutShifts = [];
new PerformanceObserver((list) => window.layoutShifts.push(...list.getEntries().map(shift => shift.value)))
  .observe({type: 'layout-shift', buffered: true});"""
# Lighthouse's good page moves less than 0.1; this one stays still.
MOST_SHIFT = 0.01


def watch_shifts(driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SHIFTS})


class EveryScreen(unittest.TestCase):
    def check(self, size, driver, site, phone=False):
        watch_shifts(driver)
        page = Page(driver, f"{site}?program=digits")
        page.wait_for_text("введите натуральное число")
        page.wait_until(lambda: page.marked(), "the waiting statement's mark")
        page.wait_until(lambda: driver.find_element(By.ID, "summary").text, "the exercise's summary")
        seen = driver.execute_script(BOXES)
        if phone:
            # The page keeps the device's width: a wider layout shows as a wider viewport.
            self.assertEqual(seen["width"], size[0])
        self.assertLessEqual(seen["scrollWidth"], seen["width"], "a sideways scroll")
        for name in ("terminal", "status", "again"):
            left, top, right, bottom = seen[name]
            self.assertTrue(0 <= left and right <= seen["width"] and 0 <= top and bottom <= seen["height"],
                            f"{name} {seen[name]} outside {seen['width']}x{seen['height']}")
        self.assertEqual(page.focused(), "xterm-helper-textarea")
        if phone and size[1] > size[0]:
            # Upright: readable text, the terminal scrolled sideways to its cursor.
            self.assertGreaterEqual(seen["fontSize"], READABLE)
            self.assertTrue(seen["terminal"][0] <= seen["cursor"][0] <= seen["terminal"][2], seen)
        self.assertTrue(seen["summaryText"])
        self.assertGreater(seen["sourceLines"], 10)
        if seen["width"] >= WIDE:
            # Beside the terminal long source lines and the example wrap: none scrolls sideways.
            self.assertEqual(driver.execute_script(
                "return Array.from(document.querySelectorAll('#example, #source ol'))"
                ".filter(e => e.scrollWidth > e.clientWidth + 1).map(e => e.id || e.getAttribute('aria-label'));"),
                [])
            # Beside the terminal: the exercise's text begins in view.
            self.assertLess(seen["summary"][1], seen["height"])
            self.assertGreaterEqual(seen["summary"][0], seen["terminal"][2])
        else:
            # Below it: the terminal comes first.
            self.assertGreaterEqual(seen["summary"][1], seen["terminal"][3])
        self.assertLessEqual(sum(driver.execute_script("return window.layoutShifts")), MOST_SHIFT)
        path = os.path.join(ARTEFACTS, "sizes", "{}x{}{}.png".format(*size, "-phone" if phone else ""))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        driver.save_screenshot(path)

    def test_every_size(self):
        with static_server(SITE) as site:
            for size, phone in [(w, False) for w in WINDOWS] + [(p, True) for p in PHONES]:
                with self.subTest(size=size, phone=phone):
                    driver = headless_chromium(phone=size) if phone else headless_chromium(window=size)
                    try:
                        self.check(size, driver, site, phone)
                    finally:
                        driver.quit()


SHOWN = """
const shown = (selector) => Array.from(document.querySelectorAll(selector)).filter(e => e.getClientRects().length).length;
return { mains: shown('main'), terminals: shown('#terminal'), again: shown('#again'), title: shown('#title'),
         xterm: performance.getEntriesByType('resource').filter(e => e.name.includes('xterm')).length };
"""


@contextlib.contextmanager
def window(size):
    """A browser window of `size` on the served site: (driver, site's address)."""
    with static_server(SITE) as site:
        driver = headless_chromium(window=size)
        try:
            yield driver, site
        finally:
            driver.quit()


class Resizing(unittest.TestCase):
    def test_a_resize_and_back_gives_the_first_font_size(self):
        font = "return parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize);"
        with window((1366, 768)) as (driver, site):
            page = Page(driver, f"{site}?program=factratio")
            page.wait_until(lambda: page.marked() and driver.find_element(By.ID, "summary").text, "the texts")
            page.settle()
            first = driver.execute_script(font)
            driver.set_window_size(900, 700)
            page.wait_until(lambda: driver.execute_script(font) != first, "a new size")
            driver.set_window_size(1366, 768)
            page.wait_until(lambda: driver.execute_script(font) == first, f"the first size, {first}")


class TheMark(unittest.TestCase):
    def test_the_marked_line_and_the_summary_stay_in_view(self):
        # weekday: a long summary, and main's statement below it.
        with window((1280, 720)) as (driver, site):
            page = Page(driver, f"{site}?program=weekday")
            page.wait_until(lambda: page.marked() and driver.find_element(By.ID, "summary").text, "the mark")
            page.settle()
            seen = driver.execute_script("""
                const box = (e) => { const r = e.getBoundingClientRect(); return [r.top, r.bottom]; };
                return [box(document.getElementById('about')), box(document.getElementById('summary')),
                        box(document.querySelector('[aria-current="location"]')), innerHeight];""")
            (top, bottom), (summary_top, _), (mark_top, mark_bottom), height = seen
            self.assertTrue(top <= summary_top and top <= mark_top and mark_bottom <= min(bottom, height), seen)


# When the exercise's texts show.
TEXTS_SHOWN = """window.textsShown = null;
addEventListener('DOMContentLoaded', () => {
  const about = document.getElementById('about');
  new MutationObserver((_, observer) => {
    if (about.hasAttribute('data-settling')) return;
    window.textsShown = performance.now();
    observer.disconnect();
  }).observe(about, {attributes: true});
});"""
FETCHES = "return performance.getEntriesByType('resource').map(entry => [entry.name, entry.startTime]);"


class TheLoad(unittest.TestCase):
    def test_the_texts_show_before_the_program_and_the_terminal_load_and_the_program_starts(self):
        with window((1280, 720)) as (driver, site):
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TEXTS_SHOWN})
            page = Page(driver, f"{site}?program=digits")
            # The program starts by itself, with no key typed.
            page.wait_for_text("введите натуральное число")
            shown = driver.execute_script("return window.textsShown")
            fetched = {name.rsplit("/", 1)[-1]: start for name, start in driver.execute_script(FETCHES)}
            self.assertLess(fetched["digits.source.json"], shown)
            for name in ("xterm.mjs", "xterm.css", "digits.js", "digits.wasm"):
                self.assertGreater(fetched[name], shown, name)


class WhatIsHidden(unittest.TestCase):
    def test_a_page_without_a_program_shows_no_terminal(self):
        # Below 1280 pixels the page is one column: nothing hidden may take room there.
        with window((1000, 800)) as (driver, site):
            driver.get(site)
            Page.wait_for(driver, lambda: driver.find_elements(By.CSS_SELECTOR, "#list li"), "the list")
            self.assertEqual(driver.execute_script(SHOWN),
                             {"mains": 1, "terminals": 0, "again": 0, "title": 0, "xterm": 0})
            driver.get(f"{site}?program=nosuch")
            Page.wait_for(driver, lambda: "nosuch" in driver.find_element(By.ID, "status").text, "the answer")
            self.assertEqual(driver.execute_script(SHOWN)["terminals"], 0)
            self.assertEqual(driver.execute_script(SHOWN)["mains"], 1)


if __name__ == "__main__":
    SITE, ARTEFACTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
