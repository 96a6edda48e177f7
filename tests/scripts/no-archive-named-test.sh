#!/usr/bin/env bash
# The project names no package archive, mirror or release: the browser build takes them from
# the machine's apt configuration. Checks every file git tracks. Outside a git checkout (a
# source tarball, the installed package) there is nothing to ask, and the test says it skips.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "no-archive-named-test: SKIPPED: $root is not a git checkout, so there are no tracked files to check"
  exit 77
fi

# This file itself names what it looks for, so it is left out.
self="tests/scripts/$(basename "$0")"
patterns=(
  '[a-z0-9.-]*debian\.(org|net)'  # the archive's hosts, its mirrors' names and the CDN's
  '[a-z0-9.-]*ubuntu\.com'
  'launchpad\.net'
  '://[^ /]+/(debian|debian-security|debian-ports|ubuntu)([/ ]|$)'  # any mirror's archive path
  '\b(wheezy|jessie|buster|bullseye|bookworm|trixie|forky|duke)\b'  # release code names
)
hits="$(mktemp)"
trap 'rm -f "$hits"' EXIT
found=0
for pattern in "${patterns[@]}"; do
  status=0
  git -C "$root" grep -n -I -i -E "$pattern" -- . ":(exclude)$self" >"$hits" 2>&1 || status=$?
  case "$status" in
    1) ;;  # nothing found
    0)
      echo "no-archive-named-test: the project names an archive or release ($pattern):" >&2
      cat "$hits" >&2
      found=1
      ;;
    *) echo "no-archive-named-test: git grep failed ($status): $(cat "$hits")" >&2; exit 1 ;;
  esac
done
[ "$found" = 0 ] || exit 1
echo "no-archive-named-test: no archive, mirror or release named in $(git -C "$root" ls-files | wc -l) files"
