#!/bin/sh
# The hand-over's stress, not part of the suite: the flood and the
# stop-then-continue tests again and again, ROUNDS times (25 by default:
# 600 floods, and 20,100 stops each continued after 0 to 200 µs).
#   tests/programs/hand_over_stress.sh BUILD_DIR [ROUNDS]
set -eu
build=$1
rounds=${2:-25}
exec "$build/tests/programs/program_terminal_tests" --gtest_repeat="$rounds" --gtest_brief=1 \
    --gtest_filter='HandOverUnderAFlood.*:JobControl.AContinueRightAfterAStopIsNeverLost'
