# shellcheck shell=bash
# Shared by the install tests: a private work directory and checks that say what differed.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_same WHAT EXPECTED ACTUAL: the two texts are equal, else a diff of them.
expect_same() {
  if [[ "$2" != "$3" ]]; then
    diff <(echo "$2") <(echo "$3") >&2 || true
    fail "$1 differs (< expected, > actual)"
  fi
}

# expect_package_note BINARY VERSION: the package-metadata note names this package and version.
expect_package_note() {
  local notes
  notes=$(readelf --notes "$1")
  grep -q "FDO_PACKAGING_METADATA" <<<"$notes" || fail "$1 has no package-metadata note"
  expect_same "package note of $1" \
    "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"peekstrip\",\"version\":\"$2\"}" \
    "$(sed -n 's/^ *Packaging Metadata: //p' <<<"$notes")"
}
