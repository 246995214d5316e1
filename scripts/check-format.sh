#!/usr/bin/env bash
# Checks C++ sources against the root .clang-format and names each file that differs.
# Without arguments it checks every tracked .cpp/.h file; with --since REV only those changed
# since REV; with file names only those. Exit 1 when a file differs. To mend: clang-format -i FILE.
set -uo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format fehlt: scripts/install-deps.sh clang-format" >&2
  exit 2
fi

if [ "${1:-}" = "--since" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=AMR "$2" -- '*.cpp' '*.h')
elif [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0

vorhanden=()
for f in "${files[@]}"; do [ -f "$f" ] && vorhanden+=("$f"); done
[ ${#vorhanden[@]} -eq 0 ] && exit 0
# One run per batch of files; each difference is printed as "file:line:col: error: …".
mapfile -t abweichend < <(printf '%s\0' "${vorhanden[@]}" |
  xargs -0 -n 200 clang-format --dry-run --Werror 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#abweichend[@]} -gt 0 ]; then
  echo "Nicht nach .clang-format gesetzt (clang-format -i):" >&2
  printf '  %s\n' "${abweichend[@]}" >&2
  exit 1
fi
