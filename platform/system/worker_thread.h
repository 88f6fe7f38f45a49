#pragma once
// Threads that help the main thread with long work (the search reads texts
// ahead). They start with every signal blocked, so that the program's signal
// handling stays on the main thread, and touch no screen or keyboard.

#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace lexorva {

// The thread runs `work` with every signal blocked from its first instruction.
std::thread StartWorkerThread(std::function<void()> work);

inline constexpr int kMostDefaultThreads = 8;
inline constexpr int kMostThreads = 64;

// How many threads read a search's texts: `setting` (LEXORVA_THREADS) when it
// is a whole number from 1 to kMostThreads, else the processors this process
// may run on, at most kMostDefaultThreads.
int ReadAheadThreads(std::optional<std::string_view> setting, int processors);
int ReadAheadThreadsFromEnvironment();

}  // namespace lexorva
