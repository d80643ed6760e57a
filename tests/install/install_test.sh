#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
build=$1 source=$2 cxx=$3
# The package build exports its compiler flags: the template is built as a
# user builds it, without them.
unset CXXFLAGS CPPFLAGS LDFLAGS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "$*" >&2; exit 1; }

# expect_output PROGRAM INPUT EXPECTED (UTF-8; the program writes code page 866)
expect_output() {
  local out
  # shellcheck disable=SC2086  # PROGRAM may be a command and its argument
  out=$(printf "$2" | $1 | iconv -f cp866 -t utf-8) || true
  [[ $out == "$3" ]] || fail "unexpected output of $1: $out"
}

# expect_error_at_line PROGRAM SOURCE LINE [INPUT NUMBER]: a bad number (or
# INPUT) stops it (with error NUMBER), and its error location leads
# addr2line to LINE of SOURCE.
expect_error_at_line() {
  local out status=0 location place
  out=$(printf -- "${4:-x\\r\\n}" | "$1") || status=$?
  ((status == ${5:-106})) || fail "$1 on ${4:-a bad number}: exit $status"
  location=$(grep -o '[0-9A-F]\{4\}:[0-9A-F]\{4\}' <<<"$out" | tr -d :)
  # -i: through an inlined operator (Integer's div) to the statement, the last line.
  place=$(addr2line -i -e "$1" "0x$location" | tail -n 1)
  # A discriminator may follow the line: " (discriminator 3)".
  [[ ${place%% *} == "$2:$3" ]] || fail "$1: error location leads to $place"
}

cmake --install "$build" --prefix "$prefix" >/dev/null
build_programs=()
for program in "$build"/bin/*; do build_programs+=("$(basename "$program")"); done
for program in "$build"/bin/*; do
  [[ -x $prefix/lib/console-course/bin/$(basename "$program") ]] || fail "not installed: $program"
done
[[ -f $prefix/share/doc/console-course/README.md ]] || fail "README not installed"
for guide in "$source"/doc/*.md; do
  [[ -f $prefix/share/doc/console-course/doc/$(basename "$guide") ]] || fail "not installed: $guide"
done
# The system part's own folders (posix, browser) stay out of the headers.
system_headers=$(find "$prefix/include/console-course/terminal" -mindepth 1 -type d)
[[ -z $system_headers ]] || fail "installed: $system_headers"
expect_output "$prefix/lib/console-course/bin/digits" '305\r\n\r\n' \
  $'введите натуральное число в числе305 количество  цифр 3\r\nПрограммадан шыгу ушiн Enter бас\r'

# The command on PATH: its list, a program run through it with its exit
# code, and an unknown name.
command=$prefix/bin/console-course
list=$("$command")
[[ $list == "$("$command" --help)" ]] || fail "console-course and console-course --help differ"
for program in "$build"/bin/*; do
  grep -q "^  $(basename "$program") " <<<"$list" || fail "console-course does not list $program"
done
expect_output "$command digits" '305\r\n\r\n' \
  $'введите натуральное число в числе305 количество  цифр 3\r\nПрограммадан шыгу ушiн Enter бас\r'
[[ $("$command" weekday --version) == "weekday (console-course) "* ]] || fail "arguments not passed on"
status=0
printf '0 0 18\r\n' | "$command" factratio >/dev/null || status=$?
((status == 200)) || fail "console-course factratio ended with $status, not the program's 200"
status=0
error=$("$command" nosuch 2>&1 >/dev/null) || status=$?
((status == 2)) && [[ $error == *"no program named 'nosuch'"* ]] || fail "unknown name: $status $error"
status=0
"$command" "" >/dev/null 2>&1 || status=$?
((status == 2)) || fail "an empty program name: exit $status"
# console-course check, installed, with the catalog and the programs found
# from the command's place; a usage error is 2.
if [[ -x $build/checker/console-course-check ]]; then
  "$command" check --seed 1 --cases 20 digits "$prefix/lib/console-course/bin/digits" >/dev/null ||
    fail "console-course check: digits does not agree with itself"
  status=0
  "$command" check nosuch /bin/true 2>/dev/null || status=$?
  ((status == 2)) || fail "console-course check nosuch: exit $status"
  [[ -f $prefix/share/man/man1/console-course-check.1 ]] || fail "no manual page console-course-check"
fi
for page in console-course "${build_programs[@]/#/console-course-}"; do
  [[ -f $prefix/share/man/man1/$page.1 ]] || fail "no manual page $page"
done

sum=$'введите два числа сумма 5\r\nПрограммадан шыгу ушiн Enter бас\r'
reading_line=$(grep -n 'a = read_integer' "$source/template/main.cpp" | cut -d: -f1)

# The installed template copied, as the teacher's guide says, and built with the
# CMake package.
[[ -f $prefix/share/man/man7/console-course-exercise.7 ]] || fail "no manual page console-course-exercise"
exercise=$work/exercise
cp -r "$prefix/share/console-course/template" "$exercise"
cmake -S "$exercise" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
expect_output "$work/with-cmake/exercise" '2 3\r\n\r\n' "$sum"
expect_error_at_line "$work/with-cmake/exercise" "$exercise/main.cpp" "$reading_line"
# The second example: real constants, its own stop at the line of the stop,
# Integer arithmetic wrapping at 16 bits, and a div by zero at its line.
temperature=$work/with-cmake/temperature
fahrenheit=$'введите температуру по Цельсию по Фаренгейту 97.88\r\nвведите градусы за дни и число дней '
expect_output "$temperature" '36.6\r\n100 4\r\n\r\n' \
  "$fahrenheit"$'в десятых 1000, в среднем 25\r\nПрограммадан шыгу ушiн Enter бас\r'
expect_output "$temperature" '36.6\r\n4000 3\r\n\r\n' \
  "$fahrenheit"$'в десятых -25536, в среднем 1333\r\nПрограммадан шыгу ушiн Enter бас\r'
expect_error_at_line "$temperature" "$exercise/temperature.cpp" \
  "$(grep -n 'stop_with_error' "$exercise/temperature.cpp" | cut -d: -f1)" '-300\r\n' 207
expect_error_at_line "$temperature" "$exercise/temperature.cpp" \
  "$(grep -n 'degrees / days' "$exercise/temperature.cpp" | cut -d: -f1)" '36.6\r\n100 0\r\n' 200

# The template with pkg-config and one compiler command, as the teacher's guide says.
flags=(-g)
[[ $("$cxx" --version) == *clang* ]] || flags+=(-fno-crossjumping)
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name console-course.pc)")
# Its paths plain, as a compiler's messages show them.
read -ra cflags <<<"$(pkg-config --cflags console-course)"
[[ ${cflags[*]} == "-I$prefix/include/console-course -std=c++20" ]] || fail "pkg-config --cflags: ${cflags[*]}"
# shellcheck disable=SC2046  # pkg-config's output is a list of words
"$cxx" "${flags[@]}" -o "$work/with-pkg-config" "$exercise/main.cpp" -static \
  $(pkg-config --cflags --libs console-course)
expect_output "$work/with-pkg-config" '2 3\r\n\r\n' "$sum"
expect_error_at_line "$work/with-pkg-config" "$exercise/main.cpp" "$reading_line"

# The course as a subdirectory of another project: the exercise built as
# the course builds it, and nothing of the course installed with the project.
cmake -S "$source/tests/install/subproject" -B "$work/subproject" -DCOURSE_SOURCE="$source" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/subproject" -j4 >/dev/null
expect_output "$work/subproject/exercise" '2 3\r\n\r\n' "$sum"
expect_error_at_line "$work/subproject/exercise" "$source/template/main.cpp" "$reading_line"
cmake --install "$work/subproject" --prefix "$work/outer-prefix" >/dev/null
installed=$(cd "$work/outer-prefix" && find . -type f)
[[ $installed == ./bin/exercise ]] || fail "the outer project installed: $installed"
echo "installed, and the template built three ways"
