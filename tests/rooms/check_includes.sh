#!/usr/bin/env bash
# Checks that every file under SRC_DIR includes only its own room and rooms
# lower in SRC_DIR/rooms.txt, and that every directory of SRC_DIR is a room
# of that list. Prints each offending include as FILE:LINE and exits 1.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/rooms.sh"

src_dir=${1:?usage: check_includes.sh SRC_DIR}
order_file=$src_dir/rooms.txt
declare -a rooms=()
declare -A rank=()
read_room_order "$order_file"
if ((${#rooms[@]} == 0)); then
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

while IFS=$'\t' read -r file number room included; do
  [[ -z ${rank[$room]+set} ]] && continue
  if [[ -z ${rank[$included]+set} ]]; then
    echo "$file:$number: includes \"$included/\", which is no room" >&2
    failed=1
  elif ((rank[$included] > rank[$room])); then
    echo "$file:$number: $room/ includes $included/, a room above it" >&2
    failed=1
  fi
done < <(list_room_includes "$src_dir")

if ((failed == 0)); then
  echo "Every include runs down the room order."
fi
exit "$failed"
