#!/usr/bin/env bash
# Prints one `deb-src` line for each binary archive the given apt source files name, so the
# browser's libraries come from the same archives, mirrors and releases as the machine's own
# packages and the project names none of them. With no arguments it reads the machine's files,
# wherever its apt configuration puts them.
#
# Both forms apt reads: one-line `.list` files (`deb [options] URI suite [component...]`) and
# deb822 `.sources` files (stanzas with Types, URIs, Suites, Components and option fields, each
# field several values at once). Comments, `deb-src` entries (the machine's own source lines
# may name another release) and stanzas with `Enabled: no` are left out. A stanza whose
# Signed-By holds the key itself, which one line cannot carry, is left out with a warning.
#
# Usage: apt-sources.sh [file...]     (files ending in .sources are read as deb822)
set -euo pipefail

machine_files() {
  local list parts
  list=/etc/apt/sources.list
  parts=/etc/apt/sources.list.d
  if command -v apt-config >/dev/null; then
    eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
  fi
  [ -f "$list" ] && echo "$list"
  # As apt reads them: the parts in name order, only those ending in .list or .sources.
  if [ -d "$parts" ]; then
    find "$parts" -maxdepth 1 -type f \( -name '*.list' -o -name '*.sources' \) | LC_ALL=C sort
  fi
}

# One-line form: the options between brackets are kept as written.
one_line() {
  awk '
    { sub(/#.*/, "") }
    NF == 0 { next }
    $1 != "deb" { next }
    {
      line = $0
      sub(/^[ \t]*deb[ \t]+/, "", line)
      options = ""
      if (substr(line, 1, 1) == "[") {
        end = index(line, "]")
        if (end == 0) { print "apt-sources: unclosed [ in " FILENAME ": " $0 > "/dev/stderr"; next }
        options = substr(line, 2, end - 2)
        line = substr(line, end + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", options)
        gsub(/[ \t]+/, " ", options)
      }
      n = split(line, words, /[ \t]+/)
      out = "deb-src"
      if (options != "") out = out " [" options "]"
      for (i = 1; i <= n; i++) if (words[i] != "") out = out " " words[i]
      print out
    }' "$1"
}

# deb822 form: each URI and suite of a stanza whose Types include deb is one line; the other
# fields become the one-line options of the same meaning.
deb822() {
  awk '
    function flush(   n, nu, ns, u, s, i, t, opts, name, value, types, uris, suites, isdeb, line) {
      if (!started) return
      started = 0
      if (tolower(field["enabled"]) ~ /^(no|false|off|0|without|disable)$/) return
      n = split(field["types"], types, / /)
      isdeb = 0
      for (i = 1; i <= n; i++) if (types[i] == "deb") isdeb = 1
      if (!isdeb) return
      if (embedded) {
        print "apt-sources: " FILENAME ": a stanza with its key inside Signed-By left out" > "/dev/stderr"
        return
      }
      opts = ""
      for (i = 1; i <= order; i++) {
        name = names[i]
        if (name ~ /^(types|uris|suites|components|enabled)$/ || name ~ /^x-/) continue
        if (name == "architectures") t = "arch"
        else if (name == "languages") t = "lang"
        else if (name == "targets") t = "target"
        else t = name
        # Several values of one option are separated by commas on one line.
        value = field[name]
        gsub(/ /, ",", value)
        opts = opts (opts == "" ? "" : " ") t "=" value
      }
      nu = split(field["uris"], uris, / /)
      ns = split(field["suites"], suites, / /)
      for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) {
        line = "deb-src"
        if (opts != "") line = line " [" opts "]"
        line = line " " uris[u] " " suites[s]
        if (field["components"] != "") line = line " " field["components"]
        print line
      }
    }
    function reset() { delete field; delete names; order = 0; embedded = 0; current = "" }
    FNR == 1 { flush(); reset() }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); reset(); next }
    /^[ \t]/ {
      # A continuation line: more values of the field above, or a key held in Signed-By.
      if (current == "signed-by" && $0 ~ /BEGIN PGP/) embedded = 1
      if (current != "" && !embedded) {
        v = $0
        gsub(/^[ \t]+|[ \t]+$/, "", v)
        gsub(/[ \t]+/, " ", v)
        field[current] = field[current] (field[current] == "" ? "" : " ") v
      }
      next
    }
    {
      started = 1
      colon = index($0, ":")
      if (colon == 0) { current = ""; next }
      current = tolower(substr($0, 1, colon - 1))
      value = substr($0, colon + 1)
      gsub(/^[ \t]+|[ \t]+$/, "", value)
      gsub(/[ \t]+/, " ", value)
      if (!(current in field)) names[++order] = current
      field[current] = value
    }
    END { flush() }' "$1"
}

main() {
  local files=("$@") file
  if [ "${#files[@]}" -eq 0 ]; then
    mapfile -t files < <(machine_files)
  fi
  for file in "${files[@]}"; do
    [ -r "$file" ] || { echo "apt-sources: cannot read $file" >&2; exit 1; }
    case "$file" in
      *.sources) deb822 "$file" ;;
      *) one_line "$file" ;;
    esac
  done | awk '!seen[$0]++'
}

main "$@"
