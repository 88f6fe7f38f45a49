#pragma once
// How many threads read a full-text search's texts ahead of the scan.

#include <optional>
#include <string_view>

namespace lexorva {

inline constexpr int kMostDefaultThreads = 8;
inline constexpr int kMostThreads = 64;

// `setting` (LEXORVA_THREADS) when it is a whole number from 1 to
// kMostThreads, else the processors this process may run on, at most
// kMostDefaultThreads.
int ReadAheadThreads(std::optional<std::string_view> setting, int processors);
int ReadAheadThreadsFromEnvironment();

}  // namespace lexorva
