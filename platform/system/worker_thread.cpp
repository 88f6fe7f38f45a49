#include "platform/system/worker_thread.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace lexorva {

std::thread StartWorkerThread(std::function<void()> work) {
  // A new thread inherits the mask of the thread that makes it: blocked
  // here, no signal can reach it before it could block them itself.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  std::thread thread;
  try {
    thread = std::thread(std::move(work));
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

int ReadAheadThreads(std::optional<std::string_view> setting, int processors) {
  if (setting) {
    int threads = 0;
    const auto [end, error] = std::from_chars(setting->data(), setting->data() + setting->size(), threads);
    if (error == std::errc() && end == setting->data() + setting->size() && threads >= 1 && threads <= kMostThreads) {
      return threads;
    }
  }
  return std::clamp(processors, 1, kMostDefaultThreads);
}

int ReadAheadThreadsFromEnvironment() {
  // The processors this process may run on (taskset narrows them), not all the machine's.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  const char* setting = std::getenv("LEXORVA_THREADS");
  return ReadAheadThreads(setting ? std::optional<std::string_view>(setting) : std::nullopt, processors);
}

}  // namespace lexorva
