#!/usr/bin/env bash
# tests/install/fresh_machine.sh : what a new user and a packager do on a
# fresh minimal Debian, as root, from a clone of the project: the
# administrator's guide's plain build, a Release build, the Debian packages, both installed, a
# program run through console-course, the template built with the -dev
# package both ways, and both packages removed leaving nothing behind.
# Not part of ./test (it installs system-wide): run it in a throw-away machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
export DEBIAN_FRONTEND=noninteractive
step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

step "the plain build with only cmake, make and g++"
apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake make g++ >/dev/null
cmake -S . -B build >/dev/null && cmake --build build -j"$jobs" >/dev/null
[[ $(ls build/bin | wc -l) == 19 ]] || fail "the plain build made $(ls build/bin | wc -l) programs"

step "a Release build"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$jobs" >/dev/null

step "dpkg-buildpackage"
profiles=$(scripts/package-profiles)
apt-get build-dep -y -qq ${profiles:+-P "$profiles"} ./ >/dev/null
DEB_BUILD_PROFILES=$profiles DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b \
  >/tmp/package-build.log 2>&1 ||
  { tail -n 40 /tmp/package-build.log; fail "dpkg-buildpackage"; }
version=$(dpkg-parsechangelog -S Version)
ls ../*.deb

step "installing the packages"
snapshot() { find / -xdev -path /proc -prune -o -path /tmp -prune -o -path /root -prune \
  -o -path /var/cache -prune -o -path /var/lib/apt -prune -o -path /var/log -prune \
  -o -path /var/lib/dpkg -prune -o -print | sort; }
snapshot >/tmp/before
web=()
[[ -n $profiles ]] || web=("../console-course-web_${version}_all.deb")
apt-get install -y -qq "../console-course_${version}_amd64.deb" \
  "../console-course-dev_${version}_amd64.deb" "${web[@]}" >/dev/null

step "console-course digits with piped input"
out=$(printf '305\n\n' | console-course digits | iconv -f cp866 -t utf-8)
[[ $out == $'введите натуральное число в числе305 количество  цифр 3\r\nПрограммадан шыгу ушiн Enter бас\r' ]] ||
  fail "console-course digits: $out"
console-course | grep -q '^  weekday ' || fail "console-course lists no weekday"
[[ -f /usr/share/man/man1/console-course-digits.1.gz ]] || fail "no manual page"
console-course check --seed 1 digits /usr/lib/console-course/bin/digits >/tmp/check.txt ||
  fail "console-course check: $(cat /tmp/check.txt)"

step "the template with the installed -dev package, both ways"
cp -r /usr/share/console-course/template /tmp/exercise
[[ -f /usr/share/man/man7/console-course-exercise.7.gz ]] || fail "no manual page console-course-exercise"
cmake -S /tmp/exercise -B /tmp/exercise/build >/dev/null && cmake --build /tmp/exercise/build >/dev/null
g++ -g -fno-crossjumping -static -o /tmp/exercise/by-hand /tmp/exercise/main.cpp \
  $(pkg-config --cflags --libs console-course)
for exercise in /tmp/exercise/build/exercise /tmp/exercise/by-hand; do
  out=$(printf '2 3\n\n' | "$exercise" | iconv -f cp866 -t utf-8)
  [[ $out == $'введите два числа сумма 5\r\nПрограммадан шыгу ушiн Enter бас\r' ]] || fail "$exercise: $out"
done

if [[ -n ${web[*]} ]]; then
  step "the course page served from the installed site, as README.Debian says"
  www=/usr/share/console-course/www
  python3 -m http.server --bind 127.0.0.1 --directory "$www" 8765 >/dev/null 2>&1 &
  server=$!
  python3 - <<'PY' || { kill "$server"; fail "the installed site as served"; }
import time, urllib.request
for attempt in range(300):  # the server's start, 30 s at most
    try:
        urllib.request.urlopen("http://127.0.0.1:8765/")
        break
    except OSError:
        time.sleep(0.1)
for path, kind in (("index.html", "text/html"), ("programs/digits.wasm", "application/wasm"),
                   ("xterm/xterm.mjs", "text/javascript")):
    with urllib.request.urlopen("http://127.0.0.1:8765/" + path) as answer:
        assert answer.headers.get_content_type() == kind, (path, answer.headers.get_content_type())
PY
  kill "$server"
fi

step "removing the packages"
apt-get purge -y -qq console-course console-course-dev "${web[@]:+console-course-web}" >/dev/null
snapshot >/tmp/after
diff /tmp/before /tmp/after || fail "removing the packages left the system changed"
echo "a fresh machine: all done"
