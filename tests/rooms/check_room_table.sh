#!/usr/bin/env bash
# Checks the room table of DOC, the first table under its "## The rooms"
# heading, against SRC_DIR: a row for every room of SRC_DIR/rooms.txt, in
# that order; each row's "May include" the rooms below it in that order; and
# its "Includes" exactly the rooms that the room's files include, highest
# first. Prints each difference and exits 1.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/rooms.sh"

usage="usage: check_room_table.sh DOC SRC_DIR"
doc=${1:?$usage}
src_dir=${2:?$usage}
declare -a rooms=()
declare -A rank=()
read_room_order "$src_dir/rooms.txt"

trimmed() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

# The table's lines: from the first line starting with "|" after the heading
# to the first line after it that does not.
table_lines() {
  awk '/^## / { inside = ($0 == "## The rooms") ; if (seen) exit; next }
       inside && /^\|/ { print; seen = 1; next }
       seen { exit }' "$doc"
}

# The cells of a row, trimmed, without the empty ones outside its first and
# last "|": into the caller's array `cells`.
split_row() {
  local row=$1 cell
  local -a raw=()
  row=${row#|}
  row=${row%|}
  IFS='|' read -r -a raw <<<"$row"
  cells=()
  for cell in "${raw[@]}"; do cells+=("$(trimmed "$cell")"); done
}

# What a row's cells must read: the rooms as `room/`, joined by ", ".
room_list() {
  local text="" room
  for room in "$@"; do text+="${text:+, }\`$room/\`"; done
  printf '%s' "${text:-nothing of ours}"
}

may_include_text() {
  local place=$1
  if ((place == 0)); then printf 'nothing of ours'
  elif ((place == 1)); then printf '`%s/`' "${rooms[0]}"
  else printf '`%s/` to `%s/`' "${rooms[0]}" "${rooms[place - 1]}"
  fi
}

mapfile -t lines < <(table_lines)
if ((${#lines[@]} < 2)); then
  echo "$doc: no table under the heading \"## The rooms\"" >&2
  exit 1
fi
declare -a cells=()
split_row "${lines[0]}"
declare -A column=()
for index in "${!cells[@]}"; do column[${cells[index]}]=$index; done
for name in "Room" "May include" "Includes"; do
  if [[ -z ${column[$name]+set} ]]; then
    echo "$doc: the room table has no column \"$name\"" >&2
    exit 1
  fi
done

# What the sources include: for each room the rooms its files include, with
# the first place of each.
declare -A includes=()
declare -A first_place=()
while IFS=$'\t' read -r file number room included; do
  [[ -z ${rank[$room]+set} || -z ${rank[$included]+set} || $included == "$room" ]] && continue
  key="$room $included"
  [[ -n ${first_place[$key]+set} ]] && continue
  first_place[$key]="$file:$number"
  includes[$room]+=" $included"
done < <(list_room_includes "$src_dir")

failed=0
fault() {
  echo "$doc: $1" >&2
  failed=1
}

declare -a listed=()
for row in "${lines[@]:2}"; do
  split_row "$row"
  room_cell=${cells[${column[Room]}]:-}
  if [[ ! $room_cell =~ ^\`([^\`/]+)/\`$ ]]; then
    fault "the row \"$row\" names no room as \`room/\` in its first column"
    continue
  fi
  room=${BASH_REMATCH[1]}
  listed+=("$room")
  if [[ -z ${rank[$room]+set} ]]; then
    fault "\`$room/\` has a row but is no room of $src_dir/rooms.txt"
    continue
  fi

  may_cell=${cells[${column[May include]}]:-}
  expected=$(may_include_text "${rank[$room]}")
  if [[ $may_cell != "$expected" ]]; then
    fault "\`$room/\` may include $expected by $src_dir/rooms.txt, but its row says \"$may_cell\""
  fi

  includes_cell=${cells[${column[Includes]}]:-}
  declare -A stated=()
  while IFS= read -r token; do
    [[ -n $token ]] && stated[${token%/}]=1
  done < <(grep -o '`[^`]*`' <<<"$includes_cell" | tr -d '`')
  actual=" ${includes[$room]:-} "
  mismatch=0
  for included in ${includes[$room]:-}; do
    if [[ -z ${stated[$included]+set} ]]; then
      fault "\`$room/\` includes \`$included/\` (${first_place["$room $included"]}), which its row does not say"
      mismatch=1
    fi
  done
  for included in "${!stated[@]}"; do
    if [[ $actual != *" $included "* ]]; then
      fault "the row of \`$room/\` says it includes \`$included/\`, which no file of $src_dir/$room/ includes"
      mismatch=1
    fi
  done
  unset stated
  declare -a ordered=()
  for ((place = ${#rooms[@]} - 1; place >= 0; place--)); do
    [[ $actual == *" ${rooms[place]} "* ]] && ordered+=("${rooms[place]}")
  done
  expected=$(room_list "${ordered[@]}")
  if ((mismatch == 0)) && [[ $includes_cell != "$expected" ]]; then
    fault "the Includes of \`$room/\` should read \"$expected\" (highest room first), not \"$includes_cell\""
  fi
  unset ordered
done

if [[ "${listed[*]}" != "${rooms[*]}" ]]; then
  fault "the table's rows are the rooms \"${listed[*]}\"; $src_dir/rooms.txt places \"${rooms[*]}\" (the same rooms in the same order)"
fi

if ((failed == 0)); then
  echo "The room table of $doc is the rooms of $src_dir and what they include."
fi
exit "$failed"
