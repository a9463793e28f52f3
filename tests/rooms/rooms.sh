# What the room checks share: the order of a rooms.txt and the includes of
# the rooms' files. Sourced, not run.

# Reads the rooms of ORDER_FILE, lowest first, into the caller's array
# `rooms` and their places in it into the caller's associative array `rank`.
read_room_order() {
  local order_file=$1 line
  rooms=()
  rank=()
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    [[ -z $line ]] && continue
    rank[$line]=${#rooms[@]}
    rooms+=("$line")
  done <"$order_file"
}

# Prints FILE, LINE, ROOM and INCLUDED, tab-separated, for every include of a
# file under SRC_DIR's directories that names a directory ("room/file.h"):
# ROOM is the file's own room, INCLUDED the directory it names.
list_room_includes() {
  local src_dir=$1 file room number line
  local include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)/[^"]*"'
  while IFS= read -r -d '' file; do
    room=${file#"$src_dir"/}
    room=${room%%/*}
    number=0
    while IFS= read -r line || [[ -n $line ]]; do
      number=$((number + 1))
      [[ $line =~ $include_pattern ]] || continue
      printf '%s\t%s\t%s\t%s\n' "$file" "$number" "$room" "${BASH_REMATCH[1]}"
    done <"$file"
  done < <(find "$src_dir" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}
