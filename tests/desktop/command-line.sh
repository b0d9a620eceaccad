#!/usr/bin/env bash
# The command line is answered before any display is opened, and start-up without a display
# fails in one line that says what to do. Runs with no display set, and with one where no
# server listens. The version printed is the package's, as the manual page's header carries it.
# Usage: command-line.sh BINARY VERSION MANUAL_PAGE
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/../install/assert.sh"
binary=$1
version=$2
manual=$3

usage="Usage: peekstrip [--help | --version]
Shows the pointer's position, the date and the time in a strip at the top of the
screen that slides out of the way while the pointer is elsewhere.

  --help     print this help and exit
  --version  print the program's name and version and exit"
# A build with the Wayland backend also says how the display system is chosen.
if readelf -d "$binary" | grep -q 'libwayland-client'; then
  usage+="

Environment:
  PEEKSTRIP_BACKEND  x11 or wayland: the display system to show the strip on; by
                     default Wayland where the compositor offers the layer shell, and
                     X11 otherwise"
fi

# A display number with no server behind it.
absent=999
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do absent=$((absent + 1)); done

# check WHAT STATUS STDOUT STDERR DISPLAY ARGUMENT...: the run's status and both outputs, exactly.
check() {
  local what=$1 status=$2 out=$3 err=$4 display=$5
  shift 5
  local actual=0
  if [[ -n "$display" ]]; then
    env -u WAYLAND_DISPLAY DISPLAY="$display" "$binary" "$@" >"$work/out" 2>"$work/err" || actual=$?
  else
    env -u DISPLAY -u WAYLAND_DISPLAY "$binary" "$@" >"$work/out" 2>"$work/err" || actual=$?
  fi
  expect_same "status of $what" "$status" "$actual"
  expect_same "stdout of $what" "$out" "$(cat "$work/out")"
  expect_same "stderr of $what" "$err" "$(cat "$work/err")"
}

check "--help" 0 "$usage" "" "" --help
check "--version" 0 "peekstrip $version" "" "" --version
expect_same "version in the manual page's header" "peekstrip $version" \
  "$(sed -n 's/^\.TH [^"]*"\([^"]*\)".*/\1/p' "$manual")"
check "--help, where no server listens" 0 "$usage" "" ":$absent" --help
check "an unknown option" 2 "" "peekstrip: unexpected argument \"--verbose\"
$usage" "" --verbose
check "a short option" 2 "" "peekstrip: unexpected argument \"-h\"
$usage" "" -h
check "an argument after --version" 2 "" "peekstrip: unexpected argument \"now\"
$usage" "" --version now
check "an empty argument" 2 "" "peekstrip: unexpected argument \"\"
$usage" "" ""
check "no display set" 1 "" "peekstrip: cannot open display: DISPLAY is not set; run it inside \
an X or Wayland session, or ./run in its source tree for a demo on a private X server" ""
check "a display with no server" 1 "" "peekstrip: cannot open display \":$absent\": no X server \
answered there, or it refused the connection" ":$absent"
echo "command line and start-up messages as expected"
