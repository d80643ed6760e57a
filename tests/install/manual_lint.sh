#!/usr/bin/env bash
# manual_lint.sh BUILD ROOT SCREEN_PROGRAMS... : every manual page the build
# made is clean for mandoc and groff and carries the release's date; the
# exercise page names the error constants the template uses and points at
# installed files only; a screen program's page lists no bad-number stop.
set -uo pipefail
build=$1 root=$2
shift 2
for tool in mandoc groff; do
  command -v $tool >/dev/null || { echo "SKIP: no $tool (./test installs it)"; exit 77; }
done
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

exercise=$build/manual/console-course-exercise.7
for page in "$build"/catalog/man/*.1 "$exercise"; do
  name=${page##*/}
  messages=$(mandoc -Tlint -W warning "$page" 2>&1; groff -ww -z -k -man -Tutf8 "$page" 2>&1)
  [[ -z $messages ]] || fail "$name: $messages"
  head -1 "$page" | grep -Eq '^\.TH [^ ]+ [0-9] "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' || fail "$name: no date in $(head -1 "$page")"
done

exercise_text=$(sed 's/\\f[BIR]//g' "$exercise")
constants=$(sed -nE 's/^inline constexpr int ([a-z_]+) = .*/\1/p' "$root/console/run_time_errors.h")
for constant in $constants; do
  if grep -qw "$constant" "$root"/template/*.cpp && ! grep -qw "$constant" <<<"$exercise_text"; then
    fail "console-course-exercise.7 does not name $constant, which the template uses"
  fi
done
# The tree's own paths (programs/NAME, ./run) mean nothing to an installed reader.
if grep -nE 'programs/|\./run|tests/' "$exercise"; then fail "console-course-exercise.7 names the source tree"; fi

for program in "$@"; do
  grep -q '106' "$build/catalog/man/console-course-$program.1" && fail "$program's page lists the bad number (106)"
done
[[ $failures -eq 0 ]]
