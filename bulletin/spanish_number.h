#pragma once
// Counts and lists as the texts and reports write them in Spanish.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

// "2.317": the thousands apart by full stops, as Spanish writes them.
std::string SpanishNumber(std::size_t number);

// "3 bloques cambian": the count, then the words for one or for many.
std::string Plural(std::size_t count, std::string_view one, std::string_view many);

// The parts one after another, `between` each two ("10.1, 88.2").
std::string Joined(const std::vector<std::string>& parts, std::string_view between);

}  // namespace lexorva
