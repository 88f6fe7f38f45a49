#pragma once
// How large a document of the bulletin may be, downloaded, kept in the cache
// or brought into the library: the viewer shows no text past 64 MB.

#include <cstddef>

namespace lexorva {

inline constexpr std::size_t kLargestDocument = std::size_t{64} << 20;

}  // namespace lexorva
