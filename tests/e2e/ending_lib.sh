# How an end-to-end test ends what it started, sourced by lib.sh. Every
# process of the test is ended and waited for before its folder goes: a
# program on its way out still writes into its home folder (the failure log's
# line for a closed terminal, the state folder), and on a loaded machine it
# may be slow to go. A process still there after the deadline, or a file that
# cannot be removed, is a failure that names it, never a silent leftover.
#
# Each step returns 1 with what went wrong in ending_failure.

ENDING_SECONDS=${ENDING_SECONDS:-10}
ending_failure=""

# alive PID...: "PID(name)" of each process that still runs (a zombie has
# ended: it writes nothing more). Its name and state come from one read of
# its stat: a process that ends between two reads is not named without a
# name, nor as running.
alive() {
  local pid stat state name
  for pid; do
    read -r stat 2>/dev/null <"/proc/$pid/stat" || continue
    state=${stat##*) }
    name=${stat#*\(}
    [ "${state%% *}" = Z ] || printf '%s(%s) ' "$pid" "${name%) *}"
  done
}

# until_none WHAT LISTER...: polls until LISTER prints nothing; else names
# what it still prints.
until_none() {
  local what=$1 left i
  shift
  for ((i = 0; i < ENDING_SECONDS * 20; i++)); do
    left=$("$@")
    [ -z "$left" ] && return 0
    sleep 0.05
  done
  ending_failure="$what still running after $ENDING_SECONDS s: $left"
  # Named, and then ended, so that a failed test leaves nothing behind.
  # shellcheck disable=SC2046
  kill -KILL $(echo "$left" | grep -o '[0-9]*(' | tr -d '(') 2>/dev/null || true
  return 1
}

# The sockets of the test's tmux servers: every server of the test, under
# whatever name it was started, keeps its socket in the work folder.
test_sockets() {
  local socket
  [ -n "${TMUX_TMPDIR:-}" ] || return 0
  for socket in "$TMUX_TMPDIR"/tmux-"$(id -u)"/*; do
    [ -S "$socket" ] && echo "$socket"
  done
  return 0
}

# server_processes SOCKET: the server's id, then the id of each pane's
# process, which leads a session of its own; nothing when no server answers.
server_processes() {
  timeout 5 tmux -S "$1" list-sessions -F '#{pid}' 2>/dev/null | head -n 1
  timeout 5 tmux -S "$1" list-panes -a -F '#{pane_pid}' 2>/dev/null || true
}

# session_pids SESSION...: the ids of the processes of those sessions.
session_pids() { ps -e -o pid=,sid= | awk -v ids=" $* " 'index(ids, " " $2 " ") { print $1 }'; }

# programs_in SESSION...: the ids of the program and its viewer in those sessions.
programs_in() {
  ps -e -o pid=,sid=,comm= | awk -v ids=" $* " 'index(ids, " " $2 " ") && ($3 == "lexorva" || $3 == "vuv") { print $1 }'
}

# leave_programs: the program (and a viewer) still running in a pane of any
# of the test's servers leaves through its exit sequence, as on a user's
# stop, while its terminal is still there; a stopped one is let go on.
leave_programs() {
  local socket panes=() pids
  for socket in $(test_sockets); do
    mapfile -t -O "${#panes[@]}" panes < <(server_processes "$socket" | tail -n +2)
  done
  [ "${#panes[@]}" -gt 0 ] || return 0
  pids=$(programs_in "${panes[@]}")
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null || true
  # shellcheck disable=SC2086
  kill -CONT $pids 2>/dev/null || true
  # shellcheck disable=SC2086
  until_none "the program" alive $pids
}

# end_servers [SOCKET...]: ends the test's tmux servers (all of them unless
# named) and waits until each server and every process of its panes'
# sessions has gone.
end_servers() {
  local socket processes=() members
  [ $# -gt 0 ] || set -- $(test_sockets)
  for socket; do
    mapfile -t -O "${#processes[@]}" processes < <(server_processes "$socket")
    timeout 5 tmux -S "$socket" kill-server 2>/dev/null || true
  done
  [ "${#processes[@]}" -gt 0 ] || return 0
  until_none "a process of the panes" session_and_server "${processes[@]}"
}
# session_and_server PID...: what still runs of those processes and their sessions.
session_and_server() {
  # shellcheck disable=SC2046
  alive $( (session_pids "$@"; printf '%s\n' "$@") | sort -un)
}

# The test's own background processes and what runs under them (a FIFO's
# reader, a print service), found through the test shell's id.
own_descendants() {
  ps -e -o pid=,ppid= | awk -v root=$$ -v self="$BASHPID" '
    { parent[$1] = $2 }
    END {
      for (pid in parent) {
        for (p = parent[pid]; p != "" && p != 0 && p != 1; p = parent[p]) {
          if (p == self || pid == self) break
          if (p == root) { print pid; break }
        }
      }
    }'
}

# end_jobs: ends the test's own background processes and waits for them.
end_jobs() {
  local pids
  pids=$(own_descendants)
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null || true
  # shellcheck disable=SC2086
  kill -CONT $pids 2>/dev/null || true
  # shellcheck disable=SC2086
  until_none "a background process of the test" alive $pids || return 1
  wait 2>/dev/null || true
}

# users_of DIR: every process of the machine with its directory, its program
# or an open file in DIR (one that left the panes' sessions, say), but the
# test shell and the subshell asking, whose directory may be in DIR. What it
# runs to find them runs from / so as not to be found itself.
users_of() {
  local dir=$1 asking=$BASHPID
  # shellcheck disable=SC2046
  (cd / && alive $(find /proc/[0-9]*/cwd /proc/[0-9]*/exe /proc/[0-9]*/fd -maxdepth 1 \
    \( -lname "$dir" -o -lname "$dir/*" \) 2>/dev/null | cut -d/ -f3 | sort -u | grep -vxF -e "$$" -e "$asking"))
}

# remove_work: the work folder goes, modes that forbid it put right first.
remove_work() {
  local error
  chmod -R u+rwX "$WORK" 2>/dev/null || true
  error=$(rm -rf "$WORK" 2>&1) && return 0
  ending_failure="the work folder was not removed: $error; left: $(find "$WORK" 2>/dev/null | head -n 10 | tr '\n' ' ')"
  return 1
}

# before_removal: what a test still undoes once nothing of it runs (a folder
# it mounted, say); it defines its own.
before_removal() { :; }

# cleanup: the end of every test, on the EXIT trap. The test keeps its own
# status (the shell's, as the trap returns) unless the ending fails.
cleanup() {
  local problems=""
  leave_programs || problems+="$ending_failure"$'\n'
  end_servers || problems+="$ending_failure"$'\n'
  end_jobs || problems+="$ending_failure"$'\n'
  before_removal
  until_none "a process using the work folder" users_of "$WORK" || problems+="$ending_failure"$'\n'
  remove_work || problems+="$ending_failure"$'\n'
  if [ -n "$problems" ]; then
    printf 'FAIL: clean-up: %s' "$problems" >&2
    exit 1
  fi
}

# end_tmux: in the middle of a test, ends its tmux server (the current
# SOCKET's) the way a closed terminal would, and fails unless everything of
# its panes has gone.
end_tmux() {
  end_servers "$TMUX_TMPDIR/tmux-$(id -u)/$SOCKET" || fail "$ending_failure"
}
