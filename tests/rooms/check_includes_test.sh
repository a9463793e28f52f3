#!/usr/bin/env bash
# The include check over a small tree with one fault of each kind: it must
# fail and name every one of them.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
output=$(bash check_includes.sh fixture 2>&1)
status=$?
failed=0
if ((status != 1)); then
  echo "the check exited with $status, not 1" >&2
  failed=1
fi
for expected in \
  'fixture/low/a.h:2: low/ includes high/, a room above it' \
  'fixture/high/b.h:3: includes "nowhere/", which is no room' \
  'fixture/stray: a room that fixture/rooms.txt does not place'; do
  if ! grep -qxF -- "$expected" <<<"$output"; then
    echo "missing: $expected" >&2
    failed=1
  fi
done
if grep -q 'low/c.h' <<<"$output"; then
  echo "an include of the file's own room or a lower one was reported" >&2
  failed=1
fi
((failed == 0)) || printf 'output was:\n%s\n' "$output" >&2
exit "$failed"
