#pragma once
// Threads that help the main thread with long work (the search reads texts
// ahead). They start with every signal blocked, so that the program's signal
// handling stays on the main thread, and touch no screen or keyboard.

#include <functional>
#include <thread>

namespace lexorva {

// The thread runs `work` with every signal blocked from its first instruction.
std::thread StartWorkerThread(std::function<void()> work);

// The processors this process may run on (taskset narrows them), not all
// the machine's; at least 1.
int UsableProcessors();

}  // namespace lexorva
