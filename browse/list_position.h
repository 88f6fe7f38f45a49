#pragma once
// Where the list is: the page shown and the highlighted row. A page shows 14
// rows but pages advance by 13, so the 14th row of a page is the first of the
// next; Down on it flips the page without moving to another entry.

#include "platform/terminal/keyboard.h"

namespace lexorva {

inline constexpr int kRowsPerPage = 14;
inline constexpr int kPageStep = 13;

struct ListPosition {
  int listPage = 0;
  int listLine = 0;  // 0..13

  int Entry() const { return kPageStep * listPage + listLine; }
  // A found entry always lands on one of the first 13 rows of its page.
  static ListPosition On(int entry) { return {entry / kPageStep, entry % kPageStep}; }
  friend bool operator==(const ListPosition&, const ListPosition&) = default;
};

// Applies a cursor or page key; false when the key is not one of them.
bool MoveSelection(ListPosition& position, KeyCode key, int lastRow);

}  // namespace lexorva
