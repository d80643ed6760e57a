#!/usr/bin/env bash
# install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect_digits() {  # expect_digits PROGRAM
  local out
  out=$(printf '305\r\n\r\n' | "$1" | iconv -f cp866 -t utf-8)
  [[ $out == *"в числе305 количество  цифр 3"* ]] || { echo "unexpected output of $1: $out"; exit 1; }
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for program in "$build"/bin/*; do
  [[ -x $work/prefix/bin/$(basename "$program") ]] || { echo "not installed: $program"; exit 1; }
done
[[ -f $work/prefix/share/doc/console-course/README.md ]] || { echo "README not installed"; exit 1; }
expect_digits "$work/prefix/bin/digits"

(cd "$build" && cpack -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
dpkg-deb -x "$deb" "$work/root"
expect_digits "$work/root/opt/console-course/bin/digits"
echo "installed and packaged: $(basename "$deb")"
