#!/usr/bin/env bash
# The release executable loads only the C library, the libraries of its backends (X11, and
# Wayland's when it is built with it), of their text engine (Pango, cairo, GLib, fontconfig) and
# of their accessible tree (ATK, and D-Bus for the session bus that says when the AT-SPI bridge is
# loaded; the bridge itself is loaded only then):
# the C++ runtime is linked into it, so no other shared library (libstdc++, libgcc_s) is mapped
# at every start.
# Usage: linked-libraries.sh BINARY x11|x11-wayland
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | LC_ALL=C sort | tr '\n' ' ')
case "$2" in
  x11) expected="ld-linux-x86-64.so.2 libX11-xcb.so.1 libX11.so.6 libXi.so.6 libXrandr.so.2 libatk-1.0.so.0 libc.so.6 libcairo.so.2 libdbus-1.so.3 libfontconfig.so.1 libglib-2.0.so.0 libgobject-2.0.so.0 libm.so.6 libpango-1.0.so.0 libpangocairo-1.0.so.0 libxcb.so.1 " ;;
  x11-wayland) expected="ld-linux-x86-64.so.2 libX11-xcb.so.1 libX11.so.6 libXi.so.6 libXrandr.so.2 libatk-1.0.so.0 libc.so.6 libcairo.so.2 libdbus-1.so.3 libfontconfig.so.1 libglib-2.0.so.0 libgobject-2.0.so.0 libm.so.6 libpango-1.0.so.0 libpangocairo-1.0.so.0 libpixman-1.so.0 libwayland-client.so.0 libwayland-cursor.so.0 libxcb.so.1 " ;;
  *) echo "usage: $0 BINARY x11|x11-wayland" >&2; exit 2 ;;
esac
expect_same "shared libraries" "$expected" "$needed"
echo "linked libraries: $needed"
