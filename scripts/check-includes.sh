#!/usr/bin/env bash
# Compiles each named .cpp file on its own with -fsyntax-only and without the precompiled header,
# so a file that only compiles inside a unity build or thanks to the PCH is reported.
# Without arguments it checks the .cpp files changed since origin/main (or main); with --all it
# checks every .cpp file of src, apps, tools, tests and bench. Files are checked in parallel.
# The flags come from the compile database of a non-unity build configured once in build/includes.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
db=build/includes/compile_commands.json

files=("$@")
if [ "${files[0]:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'apps/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
elif [ ${#files[@]} -eq 0 ]; then
  base=origin/main
  git rev-parse -q --verify "$base" >/dev/null || base=main
  mapfile -t files < <( { git diff --name-only "$base" -- '*.cpp'; git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)
fi

# Configured again when any CMake file changed since, or when a file to check is not in the
# database: the sources are globbed, so a new file changes no CMake file.
neu_konfigurieren=0
if [ ! -f "$db" ] || [ -n "$(find . -path ./build -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
      -newer "$db" -print -quit)" ]; then
  neu_konfigurieren=1
else
  for f in "${files[@]}"; do
    if [ -f "$f" ] && ! grep -qF "\"file\": \"$(realpath "$f")\"" "$db"; then
      neu_konfigurieren=1
      break
    fi
  done
fi
if [ $neu_konfigurieren -eq 1 ]; then
  cmake -S . -B build/includes -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF \
    -DMORVATH_SANITIZE=OFF -DMORVATH_TESTS=ON -DMORVATH_BENCH=ON >/dev/null || exit 2
  touch "$db"
fi

declare -A cmd_of
dir="" cmd=""
while IFS= read -r line; do
  case "$line" in
    *'"directory":'*) dir=$(sed 's/.*"directory": *"\(.*\)",*$/\1/' <<<"$line") ;;
    *'"command":'*) cmd=$(sed 's/.*"command": *"\(.*\)",*$/\1/' <<<"$line") ;;
    *'"file":'*)
      f=$(sed 's/.*"file": *"\(.*\)",*$/\1/' <<<"$line")
      cmd_of["$f"]="$dir"$'\t'"$cmd" ;;
  esac
done <"$db"

failed=0
checked=0
jobs_max=$(nproc 2>/dev/null || echo 2)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Compiles one file; writes its report into $tmp/<n>.fail when it does not compile.
check_one() {
  local n=$1 rel=$2 d=$3 c=$4 w skip=0
  local -a words args=()
  # The database holds a shell command escaped for JSON: \\\" is a quote the shell would pass on.
  read -ra words <<<"$(sed 's/\\\\\\"/"/g; s/\\"/"/g' <<<"$c")"
  for w in "${words[@]:1}"; do
    if [ $skip -eq 1 ]; then skip=0; continue; fi
    if [ $skip -eq 2 ]; then
      skip=0
      case "$w" in *cmake_pch*) continue ;; esac
      args+=(-include "$w")
      continue
    fi
    case "$w" in
      -o|-MF|-MT|-MQ) skip=1 ;;
      -c|-MD|-MMD|-Winvalid-pch) ;;
      -include) skip=2 ;;
      *) args+=("$w") ;;
    esac
  done
  local out
  if ! out=$(cd "$d" && "${words[0]}" "${args[@]}" -fsyntax-only 2>&1); then
    { echo "does not compile on its own: $rel"; grep -m 5 'error' <<<"$out" | sed 's/^/    /'; } >"$tmp/$n.fail"
  fi
}

n=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  abs=$(realpath "$f")
  entry=${cmd_of[$abs]:-}
  if [ -z "$entry" ]; then
    echo "not in the build: $f (configure again if it is new: rm -rf build/includes)"
    failed=1
    continue
  fi
  n=$((n + 1))
  checked=$n
  check_one "$n" "${abs#"$root"/}" "${entry%%$'\t'*}" "${entry#*$'\t'}" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n; done
done
wait
if compgen -G "$tmp/*.fail" >/dev/null; then
  cat "$tmp"/*.fail
  failed=1
fi
[ $failed -eq 0 ] && [ $checked -gt 0 ] && echo "checked $checked file(s): each compiles on its own"
exit $failed
