#pragma once
// Roman numerals, as the laws number their titles and annexes.

#include <string>

namespace lexorva {

// 1 is "I", 14 "XIV"; up to the hundreds ("CCCC").
std::string RomanNumeral(int number);

}  // namespace lexorva
