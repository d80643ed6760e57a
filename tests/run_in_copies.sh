#!/bin/sh
# Runs a test binary in COPIES copies at once, ROUNDS times over, each copy
# in a session of its own with SIGINT and SIGQUIT at their defaults (as a
# terminal's user starts it); says how many copies failed in each round.
#   tests/run_in_copies.sh COPIES ROUNDS BINARY [ARGUMENT...]
set -eu
copies=$1 rounds=$2
shift 2
log=$(mktemp -d)
failed=0
round=1
while [ "$round" -le "$rounds" ]; do
    copy=1
    pids=
    while [ "$copy" -le "$copies" ]; do
        python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
signal.signal(signal.SIGQUIT, signal.SIG_DFL)
os.setsid()
os.execv(sys.argv[1], sys.argv[1:])' "$@" >"$log/$copy" 2>&1 &
        pids="$pids $!"
        copy=$((copy + 1))
    done
    bad=0
    for pid in $pids; do wait "$pid" || bad=$((bad + 1)); done
    [ "$bad" -eq 0 ] || grep -h -A8 'Failure\|FAILED' "$log"/* | head -40
    echo "round $round: $bad of $copies failed"
    failed=$((failed + bad))
    round=$((round + 1))
done
rm -rf "$log"
[ "$failed" -eq 0 ]
