#!/usr/bin/env bash
# tools/include-graph --check on small CMake trees: a target may link only the
# layers below its own, no program links another, and a library links only
# what it includes, also through an interface library that passes links on,
# and names only targets there are; a tree whose links cannot be read fails
# the check.
set -euo pipefail
graph="$(cd "$(dirname "$0")/../.." && pwd)/tools/include-graph"
work=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-links.XXXXXX")
trap 'rm -rf "$work"' EXIT

# target TREE "FOLDER NAME KIND LINKS INCLUDE": adds to TREE a target NAME in
# FOLDER, KIND library, program or interface, linking LINKS (the arguments of
# target_link_libraries, commas for spaces, - for none); its source includes
# INCLUDE (- for none), on line 2.
target() {
  local tree=$1 folder name kind links include
  read -r folder name kind links include <<<"$2"
  mkdir -p "$tree/$folder"
  if [ ! -f "$tree/$folder/CMakeLists.txt" ]; then
    echo "add_subdirectory($folder)" >>"$tree/CMakeLists.txt"
  fi
  {
    echo "// $name"
    [ "$include" = - ] || echo "#include \"$include\""
    [ "$kind" != program ] || echo "int main() { return 0; }"
  } >"$tree/$folder/$name.cpp"
  case $kind in
    library) echo "add_library($name STATIC $name.cpp)" ;;
    program) echo "add_executable($name $name.cpp)" ;;
    interface) echo "add_library($name INTERFACE)" ;;
  esac >>"$tree/$folder/CMakeLists.txt"
  [ "$links" = - ] || echo "target_link_libraries($name ${links//,/ })" >>"$tree/$folder/CMakeLists.txt"
}

failures=0
# case_ EXPECTED TARGET...: EXPECTED is "pasa" or the FALLO lines, one a line.
case_() {
  local expected=$1 tree description status=0 said
  shift
  tree=$(mktemp -d "$work/tree.XXXXXX")
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(tree LANGUAGES CXX)\n' >"$tree/CMakeLists.txt"
  for description in "$@"; do target "$tree" "$description"; done
  said=$("$graph" --check "$tree" 2>&1 >/dev/null) || status=$?
  if [ "$expected" = pasa ]; then
    [ $status -eq 0 ] && return
    echo "FAIL: $*: expected to pass, got status $status: $said"
  else
    [ $status -eq 1 ] && [ "$said" = "$expected" ] && return
    echo "FAIL: $*: expected «$expected», got status $status: $said"
  fi
  failures=$((failures + 1))
}

case_ pasa \
  "textscan lexorva_textscan library - -" \
  "programs/vuv lexorva_vuv library PRIVATE,lexorva_textscan textscan/text_scan.h" \
  "programs/vuv vuv program lexorva_vuv -"
case_ pasa \
  "browse lexorva_browse library - -" \
  "tools lexorva-bench-list program lexorva_browse browse/list_browser.h"
case_ "FALLO: lexorva_textscan enlaza lexorva_search (textscan -> search: no es una capa inferior)" \
  "search lexorva_search library - -" \
  "textscan lexorva_textscan library PRIVATE,lexorva_search -"
case_ "FALLO: lexorva-import enlaza lexorva_vuv (programs/import -> programs/vuv: no es una capa inferior)" \
  "programs/vuv lexorva_vuv library - -" \
  "programs/import lexorva-import program lexorva_vuv -"
case_ "FALLO: lexorva-library enlaza lexorva_terminal (programs/library -> platform/terminal: no incluye ninguna de sus cabeceras)" \
  "platform/terminal lexorva_terminal library - -" \
  "programs/library lexorva-library program lexorva_terminal -"
case_ "FALLO: lexorva_demo enlaza lexorva_terminal por lexorva_platform (demo -> platform/terminal: no incluye ninguna de sus cabeceras)" \
  "platform/vga lexorva_vga library - -" \
  "platform/terminal lexorva_terminal library PUBLIC,lexorva_vga platform/vga/cp850.h" \
  "platform lexorva_platform interface INTERFACE,lexorva_terminal,lexorva_vga -" \
  "demo lexorva_demo library PUBLIC,lexorva_platform platform/vga/cp850.h"
case_ "FALLO: lexorva_demo enlaza lexorva_platform (demo: no hay ningún objetivo con ese nombre)" \
  "platform/vga lexorva_vga library - -" \
  "demo lexorva_demo library PUBLIC,lexorva_vga,lexorva_platform platform/vga/cp850.h"
case_ "FALLO: nueva/lexorva_nueva.cpp:2: incluye platform/vga/cp850.h (nueva -> platform/vga: carpeta sin capa en tools/include-graph)
FALLO: lexorva_nueva enlaza lexorva_vga (nueva -> platform/vga: carpeta sin capa en tools/include-graph)" \
  "platform/vga lexorva_vga library - -" \
  "nueva lexorva_nueva library lexorva_vga platform/vga/cp850.h"

# A tree CMake cannot configure fails the check, saying so.
broken=$(mktemp -d "$work/tree.XXXXXX")
echo 'add_library(' >"$broken/CMakeLists.txt"
status=0
said=$("$graph" --check "$broken" 2>&1 >/dev/null) || status=$?
if [ $status -ne 1 ] || [ "$(tail -n 1 <<<"$said")" != "FALLO: no se pudo configurar $broken para leer sus enlaces (cmake --graphviz)" ]; then
  echo "FAIL: a tree that cannot be configured: expected status 1 and the FALLO line, got status $status: $said"
  failures=$((failures + 1))
fi

# Nor does one whose answer from CMake is not of the form the check reads
# (CMake's file API written another way): no link is passed unread.
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'SH'
#!/usr/bin/env bash
# Stands in for cmake: one target, its file API answer on a single line.
while [ $# -gt 0 ]; do
  case $1 in
    -B) build=$2; shift ;;
    --graphviz=*) graph=${1#--graphviz=} ;;
  esac
  shift
done
mkdir -p "$build/.cmake/api/v1/reply" "$(dirname "$graph")"
echo '{"name": "lexorva_vga", "paths": {"source": "platform/vga"}}' >"$build/.cmake/api/v1/reply/target-lexorva_vga.json"
printf 'digraph "tree" {\n}\n' >"$graph"
SH
chmod +x "$work/bin/cmake"
other=$(mktemp -d "$work/tree.XXXXXX")
touch "$other/CMakeLists.txt"
status=0
said=$(PATH="$work/bin:$PATH" "$graph" --check "$other" 2>&1 >/dev/null) || status=$?
if [ $status -ne 1 ] || ! grep -qx 'FALLO: .*/target-lexorva_vga.json no tiene la forma que tools/include-graph lee' <<<"$said"; then
  echo "FAIL: an answer of another form: expected status 1 and the FALLO line, got status $status: $said"
  failures=$((failures + 1))
fi
exit $((failures > 0))
