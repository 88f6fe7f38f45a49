#pragma once
// Counts as the texts and reports write them in Spanish.

#include <cstddef>
#include <string>

namespace lexorva {

// "2.317": the thousands apart by full stops, as Spanish writes them.
std::string SpanishNumber(std::size_t number);

}  // namespace lexorva
