#!/usr/bin/env bash
# Keys typed all at once while the pack box animates wait their turn, in the
# order typed, as in the BIOS type-ahead buffer: the box ends on the pack
# that the keys, taken one by one, lead to.
source "$(dirname "$0")/lib.sh"

start_program_alone
settle
RANDOM=850
names=(Up Down Space x F1 Left Down Up)
storm=()
pack=1
for ((i = 0; i < 40; i++)); do
  key=${names[RANDOM % ${#names[@]}]}
  storm+=("$key")
  case $key in
    Up) pack=$(((pack + 7) % 9 + 1)) ;;
    Down | Space) pack=$((pack % 9 + 1)) ;;
  esac
done
keys "${storm[@]}"
wait_for "PACK LEGISLATIVO - $pack -" 60
settle
expect_screen 12 "PACK LEGISLATIVO - $pack -"
keys Escape
wait_for "EXIT=0"
expect_terminal_restored
echo "ok: type-ahead"
