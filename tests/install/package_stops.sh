#!/usr/bin/env bash
# package_stops.sh DEB_DIR PROGRAM_TESTS SOURCE_DIR : every run-time error
# stop of the program tests (ProgramStops, QuadraticFailures), run on the
# programs of the built packages: each location leads addr2line -i to its
# statement through the debug package's file, found by the build id.
set -euo pipefail
debs=$(realpath "$1") program_tests=$(realpath "$2") source=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for deb in "$debs"/console-course_*.deb "$debs"/console-course-dbgsym_*.deb; do
  dpkg -x "$deb" "$work/root"
done
# Each stripped program with its debug file beside it, under the name its
# .gnu_debuglink gives: where addr2line looks, as it looks in
# /usr/lib/debug/.build-id once the debug package is installed.
mkdir "$work/bin"
for program in "$work"/root/usr/lib/console-course/bin/*; do
  id=$(readelf --notes "$program" | awk '/Build ID:/ { print $3 }')
  debug=$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [[ -f $debug ]] || { echo "no debug file for $program (build id $id)" >&2; exit 1; }
  cp "$program" "$work/bin/"
  cp "$debug" "$work/bin/${id:2}.debug"
done
# The debug information names the sources by their paths in the tree.
cd "$source"
TESTS_PROGRAM_DIR=$work/bin GTEST_FILTER='*ProgramStops.*:QuadraticFailures.*' "$program_tests"
