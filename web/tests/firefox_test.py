"""The editor's test in Debian's Firefox ESR (web/tests/firefox_test.mjs,
puppeteer-core over WebDriver BiDi) on the built site:
    /usr/bin/python3 web/tests/firefox_test.py SITE_FOLDER NPM_FOLDER
The test runs from NPM_FOLDER, whose node_modules (web/build's) holds
puppeteer-core."""
import pathlib
import shutil
import subprocess
import sys

from browser import static_server

site, npm = sys.argv[1:]
test = pathlib.Path(npm) / "firefox_test.mjs"
shutil.copy(pathlib.Path(__file__).with_name("firefox_test.mjs"), test)
with static_server(site) as address:
    sys.exit(subprocess.run(["node", str(test), address, str(pathlib.Path(__file__).resolve().parents[2])]).returncode)
