# Sourced by the install and package tests, after tests/e2e/lib.sh.
# expect_pages MANDIR NAME SUFFIX: man finds the page of NAME in MANDIR in
# English and, for a Spanish reader, in Spanish, each as NAME.1SUFFIX: SUFFIX
# "" for the page as cmake --install leaves it, ".gz" for the package's,
# which must be gzip -9n as Debian keeps them.

# man looks for the pages of a language only in a locale that exists: one of
# the test's own, made from the system's definitions.
mkdir -p "$WORK/locale"
localedef -i es_ES -f UTF-8 "$WORK/locale/es_ES.UTF-8" 2>"$WORK/localedef.log" ||
  fail "cannot make a Spanish locale: $(cat "$WORK/localedef.log")"

expect_pages() {
  local mandir=$1 name=$2 suffix=$3 locale page header expected
  for locale in C.UTF-8 es_ES.UTF-8; do
    expected="$mandir/man1/$name.1$suffix"
    [ "$locale" = C.UTF-8 ] || expected="$mandir/es/man1/$name.1$suffix"
    page=$(LOCPATH="$WORK/locale" MANPATH="$mandir" man -L "$locale" -w "$name" 2>/dev/null) || fail "man -L $locale finds no page for $name"
    [ "$page" = "$expected" ] || fail "man -L $locale finds $page for $name, not $expected"
    if [ "$suffix" = .gz ]; then
      # gzip -9n: the flags byte names no file and the time stamp is 0.
      header=$(od -An -tx1 -N10 "$page" | tr -d ' \n')
      [[ "$header" == 1f8b08000000000002* ]] || fail "$page is not gzip -9n: $header"
    else
      grep -q '^\.TH ' "$page" || fail "$page is not a manual page as written"
    fi
  done
}
