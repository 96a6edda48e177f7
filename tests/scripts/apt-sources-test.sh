#!/usr/bin/env bash
# The browser build's source lines (scripts/web/apt-sources.sh) from fixture apt files in both
# forms: the lines written, and apt itself reading them without complaint.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
parser="$here/../../scripts/web/apt-sources.sh"
fixtures="$here/apt-sources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "apt-sources-test: $*" >&2; exit 1; }

"$parser" "$fixtures/machine.sources" "$fixtures/machine.list" "$fixtures/embedded-key.sources" \
  >"$work/out.list" 2>"$work/err" || fail "the parser failed: $(cat "$work/err")"
diff -u "$fixtures/expected.list" "$work/out.list" || fail "other source lines than expected"
grep -q "embedded-key.sources: a stanza with its key inside Signed-By left out" "$work/err" ||
  fail "no warning for the stanza left out: '$(cat "$work/err")'"
[ "$(grep -c . "$work/err")" = 1 ] || fail "more on stderr than the one warning: $(cat "$work/err")"

# A file that cannot be read is an error, not an empty list.
if "$parser" "$fixtures/missing.list" >/dev/null 2>"$work/err"; then
  fail "a missing file was taken as empty"
fi
grep -q "cannot read" "$work/err" || fail "no message for the missing file"

# Sources only, with no binary archive: nothing is written (and that is no error here; the
# build says so itself).
printf 'deb-src http://pool.example.org/archive stable main\n' >"$work/only-src.list"
[ -z "$("$parser" "$work/only-src.list")" ] || fail "a deb-src line was passed on"

# With no files named, the machine's: the list and the parts its apt configuration names, in
# apt's order, only the parts named *.list or *.sources.
mkdir -p "$work/etc/parts"
printf 'deb http://main.example.org/archive stable main\n' >"$work/etc/main.list"
cp "$fixtures/machine.list" "$work/etc/parts/a.list"
cp "$fixtures/machine.sources" "$work/etc/parts/b.sources"
printf 'deb http://disabled.example.org/archive stable main\n' >"$work/etc/parts/c.list.disabled"
printf 'Dir::Etc::SourceList "%s";\nDir::Etc::SourceParts "%s";\n' \
  "$work/etc/main.list" "$work/etc/parts" >"$work/apt.conf"
"$parser" "$work/etc/main.list" "$fixtures/machine.list" "$fixtures/machine.sources" \
  >"$work/expected-machine.list"
APT_CONFIG="$work/apt.conf" "$parser" >"$work/machine.list" ||
  fail "the parser failed on the machine's files"
diff -u "$work/expected-machine.list" "$work/machine.list" ||
  fail "the machine's files not read as apt reads them"

# apt reads what was written: a private state, no network (--print-uris only lists).
if command -v apt-get >/dev/null; then
  mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache"
  apt-get -o Dir::Etc::SourceList="$work/out.list" -o Dir::Etc::SourceParts="$work/apt/parts" \
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" \
    -o Debug::NoLocking=1 -qq update --print-uris >/dev/null 2>"$work/apt.err" ||
    fail "apt does not read the lines: $(cat "$work/apt.err")"
  [ ! -s "$work/apt.err" ] || fail "apt complains about the lines: $(cat "$work/apt.err")"
fi
echo "apt-sources-test: the lines are as expected"
