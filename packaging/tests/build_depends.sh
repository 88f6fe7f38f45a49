#!/usr/bin/env bash
# tools/install-packages installs every package of debian/control's
# Build-Depends, as dpkg's own parser reads the field (versions,
# architectures and build profiles set aside, debhelper for
# debhelper-compat), and each of its packages once.
# Usage: build_depends.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
listed=$("$SOURCE/tools/install-packages" --list)
expected=$(cd "$SOURCE" && perl -MDpkg::Control::Info -MDpkg::Deps -e '
  my $field = Dpkg::Control::Info->new("debian/control")->get_source()->{"Build-Depends"};
  my $deps = deps_parse($field, build_dep => 1, reduce_profiles => 0);
  for my $dep ($deps->get_deps()) {
    my ($first) = $dep->isa("Dpkg::Deps::Simple") ? ($dep) : $dep->get_deps();
    my $name = $first->{package};
    print(($name eq "debhelper-compat" ? "debhelper" : $name), "\n");
  }')
failed=0
while IFS= read -r package; do
  grep -qxF -- "$package" <<<"$listed" || { echo "FAIL: tools/install-packages lacks $package of Build-Depends" >&2; failed=1; }
done <<<"$expected"
twice=$(sort <<<"$listed" | uniq -d)
[ -z "$twice" ] || { echo "FAIL: tools/install-packages lists twice: $twice" >&2; failed=1; }
[ "$failed" = 0 ] && echo "ok: the build's packages are debian/control's"
exit "$failed"
