#!/bin/bash
# check-webbrow-symbols.sh PROGRAM MODULE: the browser module takes the program's services from
# the program. Every symbol it leaves open that none of its own libraries has must be exported by
# the program, or loading the module fails at run time; this fails the build instead.
set -euo pipefail
prog=$1
mod=$2
offen=$(LC_ALL=C ldd -r "$mod" 2>&1 | sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p' | sort -u)
da=$(nm -D --defined-only "$prog" | awk '{print $3}' | sed 's/@.*//' | sort -u)
fehlt=$(comm -23 <(printf '%s\n' "$offen") <(printf '%s\n' "$da") | sed '/^$/d')
if [ -n "$fehlt" ]; then
  echo "$prog does not export what $mod needs:" >&2
  printf '%s\n' "$fehlt" | c++filt | head -50 >&2
  exit 1
fi
