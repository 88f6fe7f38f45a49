#include "platform/system/worker_thread.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>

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

int UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? std::max(CPU_COUNT(&allowed), 1) : 1;
}

}  // namespace lexorva
