# What the importer's script tests share to say why they fail: the message,
# then what the last run printed ($WORK/out and $WORK/err).
fail() {
  echo "FAIL: $*" >&2
  echo "--- output:" >&2
  cat "$WORK/out" "$WORK/err" >&2 || true
  exit 1
}
