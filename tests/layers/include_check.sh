#!/usr/bin/env bash
# tools/include-graph --check on small trees of one include each: a library
# may include only the layers below its own, tests may include anything.
set -euo pipefail
graph="$(cd "$(dirname "$0")/../.." && pwd)/tools/include-graph"
work=$(mktemp -d "${TMPDIR:-/tmp}/lexorva-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# case FILE HEADER EXPECTED: EXPECTED is "pasa" or the FALLO line's words;
# a HEADER in <...> is a system header, any other one of ours.
case_() {
  local file=$1 header=$2 expected=$3 tree written
  written=$header
  [[ $header == \<* ]] || written="\"$header\""
  tree=$(mktemp -d "$work/tree.XXXXXX")
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <string>\n\n#include %s\n' "$written" >"$tree/$file"
  local status=0 said
  said=$("$graph" --check "$tree" 2>&1 >/dev/null) || status=$?
  if [ "$expected" = pasa ]; then
    [ $status -eq 0 ] && return
    echo "FAIL: $file including $header: expected to pass, got status $status: $said"
  else
    [ $status -eq 1 ] && [ "$said" = "FALLO: $file:3: incluye $header ($expected)" ] && return
    echo "FAIL: $file including $header: expected «$expected», got status $status: $said"
  fi
  failures=$((failures + 1))
}

case_ search/full_text_search.cpp  textscan/text_scan.h        pasa
case_ programs/vuv/viewer.cpp      platform/terminal/display.h pasa
case_ platform/system/files.cpp    platform/signals/stop.h     pasa
case_ textscan/text_scan_test.cpp  tests/support/temp_folder.h pasa
case_ platform/printer/testing/x.h browse/list_browser.h       pasa
case_ textscan/read_ahead.cpp      search/full_text_search.h   "textscan -> search: no es una capa inferior"
case_ textscan/read_ahead.cpp      data/catalogue.h            "textscan -> data: no es una capa inferior"
case_ platform/vga/cp850.cpp       browse/list_browser.h       "platform/vga -> browse: no es una capa inferior"
case_ platform/system/files.cpp    platform/terminal/keys.h    "platform/system -> platform/terminal: no es una capa inferior"
case_ programs/vuv/viewer.cpp      programs/import/x.h         "programs/vuv -> programs/import: no es una capa inferior"
case_ programs/import/main.cpp     programs/library/x.h        "programs/import -> programs/library: no es una capa inferior"
case_ bulletin/text_layout.cpp     data/catalogue.h            "bulletin -> data: no es una capa inferior"
case_ programs/import/main.cpp     demo/library_text.h         pasa
case_ platform/system/posix_program_runner.cpp handover/vga_state.h "platform/system -> handover: no es una capa inferior"
case_ nueva/cosa.cpp               platform/vga/cp850.h        "nueva -> platform/vga: carpeta sin capa en tools/include-graph"

case_ platform/system/files.cpp      "<unistd.h>"      pasa
case_ platform/terminal/tty.cpp      "<sys/ioctl.h>"   pasa
case_ download/http_client_test.cpp  "<poll.h>"        pasa
case_ tests/support/server.cpp       "<sys/socket.h>"  pasa
case_ download/search_fuzz.cpp       "<unistd.h>"      pasa
case_ programs/import/main.cpp       "<csignal>"       pasa
case_ programs/import/main.cpp       "<unistd.h>"      "una cabecera POSIX fuera de platform/"
case_ download/bulletin_cache.cpp    "<sys/file.h>"    "una cabecera POSIX fuera de platform/"
case_ textscan/text_scan.cpp         "<fcntl.h>"       "una cabecera POSIX fuera de platform/"
case_ programs/vuv/viewer.cpp        "<netinet/in.h>"  "una cabecera POSIX fuera de platform/"
exit $((failures > 0))
