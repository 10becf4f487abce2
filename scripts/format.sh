#!/usr/bin/env bash
# Formats the project's C++ sources (git's *.cpp and *.h) with clang-format
# by the root's .clang-format.
# usage: scripts/format.sh [--check]
# --check: changes nothing; lists the files that would change and fails
# when there are any.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  unformatted=$(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort)
  if [ -n "$unformatted" ]; then
    echo "format.sh: not formatted (scripts/format.sh formats them):"
    echo "$unformatted"
    exit 1
  fi
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format -i
