"""The editor's test in Debian's Firefox ESR (web/tests/firefox_test.mjs,
puppeteer-core over WebDriver BiDi) on the built site:
    /usr/bin/python3 web/tests/firefox_test.py SITE_FOLDER NPM_FOLDER
The test runs from a folder in NPM_FOLDER, whose node_modules (web/build's)
holds puppeteer-core."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

from browser import static_server

site, npm = sys.argv[1:]
# A copy of its own, so that runs at once do not write over each other's.
with tempfile.TemporaryDirectory(dir=npm) as folder:
    test = pathlib.Path(folder) / "firefox_test.mjs"
    shutil.copy(pathlib.Path(__file__).with_name("firefox_test.mjs"), test)
    with static_server(site) as address:
        code = subprocess.run(["node", str(test), address, str(pathlib.Path(__file__).resolve().parents[2])]).returncode
sys.exit(code)
