#!/usr/bin/env bash
# Names every test check (EXPECT_…/ASSERT_…) that stands alone as the body of an if, else if or
# else without braces. GoogleTest's checks are if/else statements themselves: an else after such
# a body binds to the check's own if (the compiler warns "ambiguous else", and the build fails on
# warnings), and even without one a bare body invites the next edit to add it. Exit 1 when one
# is found. Without arguments it checks every tracked .cpp/.h file under tests and bench.
set -uo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0

vorhanden=()
for f in "${files[@]}"; do [ -f "$f" ] && vorhanden+=("$f"); done
[ ${#vorhanden[@]} -eq 0 ] && exit 0

# A header is "if (", "else if (" (a closing brace may stand before either) or a lone "else"; its
# condition may run over several lines, so brackets are counted (string literals left out) until
# they close. A header that ends without "{" and is followed by a check is reported.
treffer=$(awk '
  function tiefe(s,    t, i, c) {
    gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
    gsub(/'"'"'([^'"'"'\\]|\\.)*'"'"'/, "x", s)
    t = 0
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == "(") t++
      else if (c == ")") t--
    }
    return t
  }
  # The line without its strings and its trailing comment: whether it ends in "{" or ";".
  function ende(s) {
    gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
    sub(/[ \t]*\/\/.*$/, "", s)
    return s
  }
  FNR == 1 { offen = 0; kopf = 0 }
  {
    zeile = $0
    if (kopf) {
      if (zeile ~ /^[ \t]*(EXPECT|ASSERT)_[A-Z_]+[ \t]*\(/) print FILENAME ":" kopfZeile
      kopf = 0
    }
    if (offen > 0) {
      offen += tiefe(zeile)
      if (offen <= 0 && ende(zeile) !~ /[{;][ \t]*$/) { kopf = 1 }
      if (offen <= 0) offen = 0
      next
    }
    if (zeile ~ /^[ \t]*(}[ \t]*)?(if|else if)[ \t]*\(/) {
      kopfZeile = FNR
      offen = tiefe(zeile)
      if (offen <= 0) {
        offen = 0
        if (ende(zeile) !~ /[{;][ \t]*$/) kopf = 1
      }
    } else if (zeile ~ /^[ \t]*(}[ \t]*)?else[ \t]*$/) {
      kopfZeile = FNR
      kopf = 1
    }
  }
' "${vorhanden[@]}")

if [ -n "$treffer" ]; then
  echo "Eine Prüfung steht ohne geschweifte Klammern als Rumpf eines if oder else:" >&2
  printf '  %s\n' $treffer >&2
  exit 1
fi
