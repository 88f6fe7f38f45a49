#pragma once
// The date captured at start-up, in the forms the list header and the report
// show: "05" for the day and "1.998" for the year (Spanish thousands grouping).

#include <string>

#include "platform/system/system_date.h"

namespace lexorva {

struct StartDate {
  std::string dayText;   // two digits, leading zero
  int month = 1;         // 1..12
  std::string yearText;  // "1.998"
};

StartDate MakeStartDate(const CivilDate& date);

// "05 de marzo de 1.998", as the list and the search report show it.
std::string LongDate(const StartDate& date);

}  // namespace lexorva
