# Helpers for the tests that watch the program's process, found through the
# pane the test started (never by name: program_pid in lib.sh).
# Usage: source lib.sh; source process_lib.sh

# gone_within PID MILLISECONDS: false when the process still runs by then.
gone_within() {
  local pid=$1 deadline=$(($(date +%s%N) + $2 * 1000000))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# wait_for_file_line FILE REGEX [seconds]: until FILE holds a matching line.
wait_for_file_line() {
  local file=$1 pattern=$2 seconds=${3:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$file never held /$pattern/"
}
