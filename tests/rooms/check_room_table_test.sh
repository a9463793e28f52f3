#!/usr/bin/env bash
# The room-table check over a small house whose table has one fault of each
# kind: it must fail and name every one of them, and nothing of the row that
# is right.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
doc=table_fixture/architecture.md
src=table_fixture/src
output=$(bash check_room_table.sh "$doc" "$src" 2>&1)
status=$?
failed=0
if ((status != 1)); then
  echo "the check exited with $status, not 1" >&2
  failed=1
fi
for expected in \
  "$doc: the row of \`top/\` says it includes \`base/\`, which no file of $src/top/ includes" \
  "$doc: \`middle/\` may include \`base/\` by $src/rooms.txt, but its row says \"\`base/\` to \`top/\`\"" \
  "$doc: \`middle/\` includes \`base/\` ($src/middle/m.h:2), which its row does not say" \
  "$doc: the Includes of \`side/\` should read \"\`middle/\`, \`base/\`\" (highest room first), not \"\`base/\`, \`middle/\`\"" \
  "$doc: \`ghost/\` has a row but is no room of $src/rooms.txt" \
  "$doc: the table's rows are the rooms \"base top middle side ghost\"; $src/rooms.txt places \"base middle top side extra\" (the same rooms in the same order)"; do
  if ! grep -qxF -- "$expected" <<<"$output"; then
    echo "missing: $expected" >&2
    failed=1
  fi
done
if grep -q 'nowhere\|`base/` may\|`base/` includes\|of `base/`' <<<"$output"; then
  echo "the right row, or the table under another heading, was reported" >&2
  failed=1
fi
lines=$(wc -l <<<"$output")
if ((lines != 6)); then
  echo "the check wrote $lines lines, not one for each of the six faults" >&2
  failed=1
fi
((failed == 0)) || printf 'output was:\n%s\n' "$output" >&2
exit "$failed"
