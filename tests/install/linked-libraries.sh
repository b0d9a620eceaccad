#!/usr/bin/env bash
# The release executable loads only the C library and the X libraries: the C++ runtime is linked
# into it, so no other shared library (libstdc++, libgcc_s) is mapped at every start.
# Usage: linked-libraries.sh BINARY
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | LC_ALL=C sort | tr '\n' ' ')
expect_same "shared libraries" \
  "ld-linux-x86-64.so.2 libX11-xcb.so.1 libX11.so.6 libXft.so.2 libXi.so.6 libXrandr.so.2 libc.so.6 libm.so.6 libxcb.so.1 " \
  "$needed"
echo "linked libraries: $needed"
