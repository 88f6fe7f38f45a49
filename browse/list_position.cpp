/*
 * Moves the selection for one key and keeps it within entries 0 to lastRow, which must not be
 * negative; page keys are worked out in place, single steps go through two helpers.
 */
#include "browse/list_position.h"

namespace lexorva {

namespace {

void MoveUp(ListPosition& p) {
  if (p.Entry() == 0) return;
  if (p.listLine == 0) {
    p = {p.listPage - 1, kRowsPerPage - 1};
  } else {
    --p.listLine;
  }
}

void MoveDown(ListPosition& p, int lastRow) {
  // The test goes by entry, not by page: with lastRow 26, Down on (1, 13) stays, although page 2
  // would show that entry again.
  if (p.Entry() >= lastRow) return;
  if (p.listLine == kRowsPerPage - 1) {
    p = {p.listPage + 1, 0};
  } else {
    ++p.listLine;
  }
}

}  // namespace

bool MoveSelection(ListPosition& position, KeyCode key, int lastRow) {
  const int lastPage = lastRow / kPageStep;
  switch (key) {
    case kKeyUp: MoveUp(position); return true;
    case kKeyDown:
    case kKeySpace: MoveDown(position, lastRow); return true;
    case kKeyPageUp:
      if (position.listPage >= 1) position = {position.listPage - 1, 0};
      return true;
    case kKeyPageDown:
      if (position.listPage < lastPage) position = {position.listPage + 1, 0};
      return true;
    case kKeyHome: position = {0, 0}; return true;
    case kKeyEnd: position = {lastPage, 0}; return true;
    default: return false;
  }
}

}  // namespace lexorva
