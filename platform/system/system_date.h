#pragma once
// The system date, read once at start-up.

namespace lexorva {

struct CivilDate {
  int year = 1998;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

CivilDate SystemDate();

}  // namespace lexorva
