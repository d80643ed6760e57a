#!/usr/bin/env bash
# catalog_checked.sh CATALOG_GENERATOR ROOT CXX : a catalog with a fault
# fails with a message that names its line and stanza, and a text may hold
# any character.
set -euo pipefail
generator=$1 root=$2 cxx=$3
catalog=$root/programs/catalog changelog=$root/debian/changelog
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_fault NAME SED_SCRIPT MESSAGE : the catalog changed by the script is refused with the message.
expect_fault() {
  sed "$2" "$catalog" >"$work/catalog"
  if "$generator" cmake "$work/catalog" "$work/out.cmake" 2>"$work/error"; then
    echo "FAIL $1: accepted"; failures=$((failures + 1))
  elif ! grep -qF -- "$3" "$work/error"; then
    echo "FAIL $1: the message is '$(cat "$work/error")', not '$3'"; failures=$((failures + 1))
  fi
}

gcd_line=$(grep -n '^Program: gcd$' "$catalog" | cut -d: -f1)
expect_fault "no Input" '/^Program: gcd$/,/^$/{/^Input:/d}' "catalog:$gcd_line: the stanza of gcd has no Input: field"
expect_fault "no Summary" '/^Summary: reads two numbers/d' "the stanza of gcd has no Summary: field"
expect_fault "unknown kind" 's/^Kind: screen$/Kind: sreen/' "the stanza of codetable has the unknown Kind: 'sreen'"
expect_fault "a program twice" 's/^Program: sumsqb$/Program: sumsqa/' "a second stanza of sumsqa"
expect_fault "a field twice" 's/^Input: integer integer \/ enter$/&\nInput: enter/' "the field Input: twice in one stanza"
expect_fault "a stray line" 's/^Reads: Two whole numbers.*/&\nno field here/' "cannot read the line 'no field here'"
expect_fault "a continuation alone" '1a\ lost' "a continuation line with no field above it"

# Semicolons, brackets, quotes and backslashes reach every text as written.
summary='adds [a; b] as "a\b" does, )about" too'
sed "s/^Summary: reads two numbers.*/Summary: $(printf '%s' "$summary" | sed 's/[\\&/]/\\&/g')/" "$catalog" >"$work/catalog"
: >"$work/sources"
"$generator" texts "$work/catalog" "$work/sources" 1.0 "$changelog" "$work" "$work/out"
grep -qF -- "Adds [a; b] as \"a\\b\" does, )about\" too." "$work/out/about/gcd.cpp" &&
  "$cxx" -std=c++20 -fsyntax-only -I"$root" "$work/out/about/gcd.cpp" || { echo "FAIL --help"; failures=$((failures + 1)); }
grep -qF -- "| \`gcd\` | $summary |" "$work/out/programs-table.md" || { echo "FAIL table"; failures=$((failures + 1)); }
grep -qF -- '"summary" : "adds [a; b] as \"a\\b\" does, )about\" too"' "$work/out/catalog.json" ||
  { echo "FAIL catalog.json"; failures=$((failures + 1)); }
grep -qF -- 'adds [a; b] as "a\eb" does, )about" too' "$work/out/man/console-course-gcd.1" ||
  { echo "FAIL manual page"; failures=$((failures + 1)); }
[[ $failures -eq 0 ]]
