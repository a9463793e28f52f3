#!/usr/bin/env bash
# check_test_only_names.sh NAMES BINARY...: fails, naming the symbols, when a
# binary defines a symbol that holds one of the texts in the file NAMES (one
# a line, '#' lines and empty ones left out). Exit status 0 none found, 1
# found, 2 a binary or nm missing.
set -uo pipefail
names=$1
shift
command -v nm >/dev/null || { echo "nm is not installed" >&2; exit 2; }
status=0
for binary in "$@"; do
  if [[ ! -f $binary ]]; then
    echo "$binary: no such file" >&2
    exit 2
  fi
  if ! symbols=$(nm -C --defined-only "$binary"); then
    echo "$binary: nm cannot read it" >&2
    exit 2
  fi
  while IFS= read -r name; do
    [[ -z $name || $name == \#* ]] && continue
    found=$(grep -F -- "$name" <<<"$symbols" | head -n 3)
    if [[ -n $found ]]; then
      echo "$(basename "$binary") holds code only the tests use ($name):" >&2
      echo "$found" >&2
      status=1
    fi
  done <"$names"
done
exit "$status"
