#include "data/start_date.h"

#include <gtest/gtest.h>

namespace lexorva {
namespace {

TEST(StartDate, DayWithLeadingZeroAndYearWithThousandsDot) {
  struct Case {
    CivilDate date;
    std::string day, year;
  };
  const Case cases[] = {
      {{1998, 3, 5}, "05", "1.998"},
      {{2005, 12, 31}, "31", "2.005"},
      {{2026, 1, 10}, "10", "2.026"},
      {{2000, 2, 29}, "29", "2.000"},
  };
  for (const Case& c : cases) {
    const StartDate date = MakeStartDate(c.date);
    EXPECT_EQ(date.dayText, c.day);
    EXPECT_EQ(date.yearText, c.year);
    EXPECT_EQ(date.month, c.date.month);
  }
}

}  // namespace
}  // namespace lexorva
