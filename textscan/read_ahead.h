#pragma once
// The texts of a full-text search, read ahead: worker threads open and scan
// the next texts of the list while the search hands out their outcomes in the
// list's order, as if it had read them one after the other itself. With one
// thread there are no workers and each text is read when it is asked for.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/system/worker_thread.h"
#include "textscan/file_list.h"
#include "textscan/search_strings.h"
#include "textscan/text_scan.h"

namespace lexorva {

class ReadAhead {
 public:
  // How a worker is started; tests make it fail.
  using ThreadStarter = std::thread (*)(std::function<void()> work);

  // `texts` outlives the read-ahead.
  ReadAhead(Files& files, const std::vector<ListedText>& texts, const SearchStrings& words, int threads,
            ThreadStarter start = StartWorkerThread);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead() { Stop(); }

  // Whether the next text of the list holds every word; throws what reading
  // it threw (RuntimeFailure when it cannot be opened or read). `check` runs
  // after every block read on this thread and every few tens of milliseconds
  // while the workers are waited for; it throws to give the search up.
  bool NextHoldsEveryWord(const TextScan::StopCheck& check);

  // Stops every worker within a block of its text and joins it.
  void Stop();

 private:
  struct Outcome {
    bool done = false;
    bool found = false;
    std::exception_ptr failure;
  };

  void Work();
  // The next text for a worker to read; nothing once there is none or the
  // read-ahead stops. Waits while the worker would run too far ahead.
  std::optional<std::size_t> Take();
  void Give(std::size_t index, Outcome outcome);
  bool MayTakeMore() const;

  Files& files_;
  const std::vector<ListedText>& texts_;
  const SearchStrings words_;
  std::vector<Outcome> outcomes_;
  std::size_t nextToTake_ = 0;
  std::size_t nextToHandOut_ = 0;
  std::size_t ahead_;  // the most texts taken beyond the one asked for
  std::mutex mutex_;
  std::condition_variable outcomeReady_;  // the search waits on it
  std::condition_variable roomAhead_;     // the workers wait on it
  std::atomic<bool> stopping_{false};
  std::unique_ptr<TextScan> ownScan_;  // with one thread
  std::vector<std::thread> workers_;
};

}  // namespace lexorva
