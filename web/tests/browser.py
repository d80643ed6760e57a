"""The site in a headless Chromium, driven by Selenium: a static server for
the site's folder, and a page whose terminal can be read and typed into."""
import contextlib
import os
import socket
import subprocess
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# Generous: the waits end as soon as their condition holds.
WAIT_SECONDS = 20


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@contextlib.contextmanager
def static_server(folder):
    """The folder served at a free port on 127.0.0.1, as a plain static host."""
    port = free_port()
    server = subprocess.Popen(
        ["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
         "--directory", folder],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port)):
                break
            if time.monotonic() > deadline:
                raise RuntimeError("the static server did not start")
            time.sleep(0.05)
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait()


# What a browser without WebAssembly's JavaScript Promise Integration (Firefox
# ESR 140) shows a page's scripts. Chromium has no switch for it: the page's
# own realm loses it before any script runs (its workers keep it, but a
# page's program says itself how it waits).
WITHOUT_PROMISE_INTEGRATION = "delete WebAssembly.Suspending; delete WebAssembly.promising;"


def headless_chromium(window=(1400, 1000), phone=None, promise_integration=True):
    """A browser window of `window` outer size, or a phone's screen of
    `phone` CSS pixels (Chromium's mobile emulation); its pages without
    JavaScript Promise Integration unless `promise_integration`."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--window-size={},{}".format(*window)):
        options.add_argument(argument)
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": phone[0], "height": phone[1], "pixelRatio": 2.0}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if not promise_integration:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WITHOUT_PROMISE_INTEGRATION})
    return driver


class Page:
    """One program's page: its terminal's rows, keys typed into it, its end."""

    def __init__(self, driver, address=None):
        """Opens `address`, or takes the page the browser shows."""
        self.driver = driver
        if address:
            driver.get(address)
        self.terminal = driver.find_element(By.ID, "terminal")
        self.wait_until(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".xterm-helper-textarea"),
                        "the terminal to open")

    @staticmethod
    def wait_for(driver, condition, what):
        """Waits for `condition` on any page."""
        try:
            return WebDriverWait(driver, WAIT_SECONDS, poll_frequency=0.02).until(lambda _: condition())
        except TimeoutException:
            raise AssertionError(f"waited in vain for {what}")

    def wait_until(self, condition, what):
        try:
            return Page.wait_for(self.driver, condition, what)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the screen:\n" + "\n".join(self.rows())) from None

    def rows(self):
        """The 25 rows of the terminal's text, each 80 characters."""
        texts = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.xterm-rows > div'),"
            " row => row.textContent);")
        return [text.replace("\xa0", " ").ljust(80) for text in texts]

    def text(self):
        return "\n".join(row.rstrip() for row in self.rows()).rstrip("\n")

    def wait_for_text(self, text):
        self.wait_until(lambda: text in self.text(), repr(text))

    def wait_for_row(self, row, text):
        """Row `row` (from 1) shows `text` from its start."""
        self.wait_until(lambda: self.rows()[row - 1].startswith(text), f"row {row}: {text!r}")

    def type(self, keys):
        self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(keys)

    def ctrl(self, letter):
        textarea = self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")
        ActionChains(self.driver).key_down(Keys.CONTROL, textarea).send_keys(letter) \
            .key_up(Keys.CONTROL).perform()

    def marked(self):
        """(file's path, line number, text) of each source line marked as
        the running or failing statement."""
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('[aria-current="location"]'), item => [
              item.parentElement.getAttribute('aria-label'),
              Array.from(item.parentElement.children).indexOf(item) + 1,
              item.textContent.trim()]);""")

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def exit_code(self):
        """The program's exit code, once it has ended."""
        code = self.wait_until(lambda: self.terminal.get_attribute("data-exit-code"),
                               "the program's end")
        return int(code)

    def settle(self):
        """Returns once the keys typed so far are handled and drawn: two
        animation frames after them."""
        self.driver.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def running(self):
        return self.terminal.get_attribute("data-exit-code") is None

    def focused(self):
        """The focused element's id, else its class, else its tag."""
        return self.driver.execute_script(
            "const e = document.activeElement; return e.id || e.className || e.tagName.toLowerCase();")

    def run_again(self):
        self.driver.find_element(By.ID, "again").click()

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.terminal.screenshot(path)


class Session:
    """A test module's browser on the site's folder, served as a static
    host: setUpModule makes one, tearDownModule closes it."""

    def __init__(self, folder, **browser):
        self.server = static_server(folder)
        self.site = self.server.__enter__()
        self.driver = headless_chromium(**browser)

    def close(self):
        self.driver.quit()
        self.server.__exit__(None, None, None)

    def open(self, name, ready_text=None):
        """The program's page, once its terminal shows `ready_text`."""
        page = Page(self.driver, f"{self.site}?program={name}")
        if ready_text:
            page.wait_for_text(ready_text)
        return page
