#pragma once
// The system date, read once at start-up.

namespace lexorva {

struct CivilDate {
  int year = 1998;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  // As the bulletin writes days: AAAAMMDD (19980630).
  int Compact() const { return year * 10000 + month * 100 + day; }
};

CivilDate SystemDate();

}  // namespace lexorva
