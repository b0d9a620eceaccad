#!/usr/bin/env bash
# The built executable carries the package-metadata note with this package's name and version.
# Usage: package-note.sh BINARY VERSION
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
expect_package_note "$1" "$2"
echo "package note: $1 names peekstrip $2"
