#!/usr/bin/env bash
# tools/install-packages waits, saying so, while another installation holds
# the package manager's lock, and fails at once, with apt-get's last lines,
# on any other error. apt-get, dpkg-query and sudo are stand-ins: apt-get
# answers as apt 2.6 does when a lock is held (it gives up at once on the
# lists' lock, whatever DPkg::Lock::Timeout says), the lock being a file the
# test holds with flock; nothing is installed.
# Usage: install_packages.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-install-packages.XXXXXX")
holder=""
cleanup() {
  touch "$WORK/release"  # the lock holder's loop ends
  [ -z "$holder" ] || wait "$holder" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/bin"
for tool in bash env awk tr sed grep mktemp tail rm sleep dirname id cat flock true; do
  ln -s "$(type -P "$tool")" "$WORK/bin/$tool"
done
cat >"$WORK/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$WORK/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$WORK/bin/apt-get" <<STUB
#!/bin/sh
echo "\$* LC_ALL=\$LC_ALL DEBIAN_FRONTEND=\$DEBIAN_FRONTEND" >>'$WORK/calls'
if ! flock -n '$WORK/lock' true; then
  echo "locked: \$1" >>'$WORK/calls'
  case \$1 in
    update) echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
      echo "E: Unable to lock directory /var/lib/apt/lists/" >&2 ;;
    *) echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
      echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2 ;;
  esac
  exit 100
fi
if [ -e '$WORK/no-such-package' ] && [ "\$1" = install ]; then
  echo "E: Unable to locate package lexorva-no-such-package" >&2
  exit 100
fi
STUB
chmod +x "$WORK"/bin/*
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

run_install() { env -i PATH="$WORK/bin" HOME="$WORK" TMPDIR="$WORK" bash "$SOURCE/tools/install-packages" >"$WORK/out" 2>&1; }

# within SECONDS COMMAND...: polls until COMMAND succeeds, for SECONDS at most.
within() {
  local seconds=$1
  shift
  timeout "$seconds" bash -c 'until "$@"; do sleep 0.05; done' within "$@"
}

# Nothing holds the lock: one update, one install, nothing said of waiting.
: >"$WORK/calls"
run_install || fail "without a lock held: exit $?: $(cat "$WORK/out")"
grep -q "se espera" "$WORK/out" && fail "without a lock held it said it waits: $(cat "$WORK/out")"
{ [ "$(grep -c '^update' "$WORK/calls")" = 1 ] && [ "$(grep -c '^install' "$WORK/calls")" = 1 ]; } ||
  fail "without a lock held: apt-get was called otherwise: $(cat "$WORK/calls")"
grep -q "^install -y .*LC_ALL=C DEBIAN_FRONTEND=noninteractive$" "$WORK/calls" ||
  fail "apt-get does not run non-interactive, in English: $(cat "$WORK/calls")"

# Another installation holds the lock: the set-up says it waits, and goes on
# once the lock is free.
: >"$WORK/calls"
flock "$WORK/lock" bash -c "touch '$WORK/held'; while [ ! -e '$WORK/release' ]; do sleep 0.05; done" &
holder=$!
within 10 test -e "$WORK/held" || fail "the lock was never taken"
run_install &
install=$!
within 20 grep -q "^locked: update" "$WORK/calls" || fail "the set-up never met the lock"
within 20 grep -qx "Otra instalación de paquetes está en curso: se espera a que termine (hasta 5 minutos)…" "$WORK/out" ||
  fail "the set-up never said it waits: $(cat "$WORK/out")"
touch "$WORK/release"
wait "$holder" || true
holder=""
status=0
wait "$install" || status=$?
[ "$status" = 0 ] || fail "after the lock was freed the set-up failed: exit $status: $(cat "$WORK/out")"
[ "$(grep -c "se espera" "$WORK/out")" = 1 ] || fail "the wait was not said once: $(cat "$WORK/out")"
[ "$(grep -c '^install' "$WORK/calls")" = 1 ] || fail "the packages were not installed once: $(cat "$WORK/calls")"

# Any other error fails at once, with apt-get's own words.
: >"$WORK/calls"
touch "$WORK/no-such-package"
if run_install; then fail "a package that cannot be found was taken as installed"; fi
grep -q "se espera" "$WORK/out" && fail "an error that is no lock was waited on: $(cat "$WORK/out")"
grep -q "E: Unable to locate package lexorva-no-such-package" "$WORK/out" || fail "apt-get's error is not shown: $(cat "$WORK/out")"
grep -q "^No se pudieron instalar los paquetes: " "$WORK/out" || fail "the failure names no packages: $(cat "$WORK/out")"

echo "ok: tools/install-packages waits for another installation"
