#!/usr/bin/env bash
# readme_locations.sh GUIDE PROGRAM_DIR : the student's guide's sample error stops
# under "Run-time errors" (a `$ printf ... | build/bin/NAME` line, then a
# `$ addr2line -i -e build/bin/NAME 0x...` line and its answer) give the
# answer shown when run on this build. Its addresses belong to one build:
# the answer, the lines named, is what the sample holds.
set -euo pipefail
guide=$1 programs=$2
checked=0 input="" program="" expected="" in_answer=false

check() {
  local out location actual
  out=$(printf "$input" | "$programs/$program") || true
  location=$(grep -o '[0-9A-F]\{4\}:[0-9A-F]\{4\}' <<<"$out" | tr -d :)
  # Newer binutils (Debian 13's) add " (discriminator N)" after a line.
  actual=$(addr2line -i -e "$programs/$program" "0x$location" | sed 's/ (discriminator [0-9]*)$//')
  if [[ $actual != "$expected" ]]; then
    echo "The guide's answer for $program on '$input':" >&2
    echo "$expected" >&2
    echo "the build's:" >&2
    echo "$actual" >&2
    exit 1
  fi
  checked=$((checked + 1))
}

while IFS= read -r line; do
  if [[ $line =~ ^\ {4}\$\ printf\ \'([^\']*)\'\ \|\ build/bin/([a-z0-9]+)$ ]]; then
    input=${BASH_REMATCH[1]} program=${BASH_REMATCH[2]}
  elif [[ $line =~ ^\ {4}\$\ addr2line\ -i\ -e\ build/bin/ ]]; then
    in_answer=true expected=""
  elif $in_answer && [[ $line =~ ^\ {4}([^$ ].*)$ ]]; then
    expected+=${expected:+$'\n'}${BASH_REMATCH[1]}
  elif $in_answer; then
    check
    in_answer=false
  fi
done < <(sed -n '/^## Run-time errors/,/^## /p' "$guide")
((checked > 0)) || { echo "no sample error stop found in $guide" >&2; exit 1; }
echo "$checked sample error stops answer as the student's guide shows"
