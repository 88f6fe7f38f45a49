#include "data/start_date.h"

#include <cstdio>

#include "data/catalogue.h"

namespace lexorva {

StartDate MakeStartDate(const CivilDate& date) {
  char day[8];
  std::snprintf(day, sizeof day, "%02d", date.day % 100);
  char year[16];
  std::snprintf(year, sizeof year, "%d.%03d", date.year / 1000 % 10, date.year % 1000);
  return {day, date.month, year};
}

std::string LongDate(const StartDate& date) {
  return date.dayText + " de " + std::string(MonthName(date.month)) + " de " + date.yearText;
}

}  // namespace lexorva
