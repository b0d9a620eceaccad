#!/usr/bin/env bash
# A program linked with the executable's C++ runtime ends through std::terminate with one line
# on stderr in the program's own form and the abort signal, whatever was or was not in flight.
# Usage: terminate-message.sh PROBE
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
while IFS='|' read -r how expected; do
  status=0
  "$1" "$how" 2>"$work/stderr" || status=$?
  expect_same "exit status after '$how'" "134" "$status"
  expect_same "stderr after '$how'" "$expected" "$(cat "$work/stderr")"
done <<'CASES'
exception|peekstrip: terminate called after an exception: the probe's own words
unknown|peekstrip: terminate called after an exception of an unknown type
none|peekstrip: terminate called without an active exception
CASES
echo "terminate messages as expected"
