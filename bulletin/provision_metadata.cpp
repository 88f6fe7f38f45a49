/*
 * Checks and converts dates to the number AAAAMMDD; the ISO form is checked for shape, stripped of
 * its hyphens and passed to ParseCompactDate, which alone decides whether the day exists.
 */
#include "bulletin/provision_metadata.h"

#include <algorithm>
#include <string>

namespace lexorva {

namespace {

// True for an empty text, so callers settle the length themselves.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CompactDate> ParseCompactDate(std::string_view text) {
  // With eight digits assured, std::stoi below cannot throw.
  if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
  const int year = std::stoi(std::string(text.substr(0, 4)));
  const int month = std::stoi(std::string(text.substr(4, 2)));
  const int day = std::stoi(std::string(text.substr(6, 2)));
  // The month is tested before DaysInMonth uses it as an index. Years below 1000 are refused,
  // which keeps the result at eight digits; 19000229 fails because 1900 was no leap year.
  if (year < 1000 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return year * 10000 + month * 100 + day;
}

bool LooksLikeIsoDate(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4)) &&
         AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2));
}

std::optional<CompactDate> ParseIsoDate(std::string_view text) {
  if (!LooksLikeIsoDate(text)) return std::nullopt;
  return ParseCompactDate(std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                          std::string(text.substr(8, 2)));
}

}  // namespace lexorva
