#!/usr/bin/env bash
# A window smaller than 80 x 25 shows a notice while the program keeps its
# state, and keys typed at the notice do nothing; at 80 x 25 again the screen
# comes back intact.
source "$(dirname "$0")/lib.sh"

start_program_alone
settle
keys Down
wait_for "PACK LEGISLATIVO - 2 -"
settle
before=$(screen_text)
tmux_ set-option -g window-size manual >/dev/null
tmux_ resize-window -t e2e -x 70 -y 20
wait_for "80 x 25"
screen_text | grep -q "CONSULTOR" && fail "the screen was drawn into a window too small for it"
# No key shows at the notice: what tells that they were taken is the
# program's reading of their five bytes, and then a resize after them.
program=$(program_pid)
from=$(bytes_read "$program")
keys Down Enter Escape
wait_input_taken "$program" "$from" 5
notice_marker 72 22
grep -q "EXIT=" <(screen_text) && fail "ESC typed at the notice left the program"
tmux_ resize-window -t e2e -x 80 -y 25
wait_for "PACK LEGISLATIVO - 2 -"
settle
expect_screen 2 "CONSULTOR DE LEGISLACION"
[ "$(screen_text)" = "$before" ] || fail "the screen did not come back as it was"
keys Down
wait_for "PACK LEGISLATIVO - 3 -"
keys Escape
wait_for "EXIT=0"
expect_terminal_restored
echo "ok: resize"
