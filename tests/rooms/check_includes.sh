#!/usr/bin/env bash
# Checks that every file under SRC_DIR includes only its own room and rooms
# lower in SRC_DIR/rooms.txt, and that every directory of SRC_DIR is a room
# of that list. Prints each offending include as FILE:LINE and exits 1.
set -euo pipefail

src_dir=${1:?usage: check_includes.sh SRC_DIR}
order_file=$src_dir/rooms.txt
declare -A rank=()
position=0
while IFS= read -r line || [[ -n $line ]]; do
  line=${line%%#*}
  line=${line//[[:space:]]/}
  [[ -z $line ]] && continue
  rank[$line]=$position
  position=$((position + 1))
done <"$order_file"
if ((position == 0)); then
  echo "$order_file names no room" >&2
  exit 1
fi

failed=0
for directory in "$src_dir"/*/; do
  room=$(basename "$directory")
  if [[ -z ${rank[$room]+set} ]]; then
    echo "$src_dir/$room: a room that $order_file does not place" >&2
    failed=1
  fi
done

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)/[^"]*"'
while IFS= read -r -d '' file; do
  room=${file#"$src_dir"/}
  room=${room%%/*}
  [[ -z ${rank[$room]+set} ]] && continue
  number=0
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    [[ $line =~ $include_pattern ]] || continue
    included=${BASH_REMATCH[1]}
    if [[ -z ${rank[$included]+set} ]]; then
      echo "$file:$number: includes \"$included/\", which is no room" >&2
      failed=1
    elif ((rank[$included] > rank[$room])); then
      echo "$file:$number: $room/ includes $included/, a room above it" >&2
      failed=1
    fi
  done <"$file"
done < <(find "$src_dir" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if ((failed == 0)); then
  echo "Every include runs down the room order."
fi
exit "$failed"
