#include "textscan/read_ahead.h"

#include <chrono>
#include <optional>
#include <system_error>

#include "platform/error/error.h"
#include "platform/signals/failure_log.h"
#include "platform/system/worker_thread.h"
#include "textscan/listed_text_scan.h"

namespace lexorva {

namespace {

// How often a wait for the workers gives the check its turn.
constexpr std::chrono::milliseconds kCheckEvery{50};

// Thrown inside a worker's scan to leave its text at once.
struct WorkerStopped {};

}  // namespace

ReadAhead::ReadAhead(Files& files, const std::vector<ListedText>& texts, const SearchStrings& words, int threads,
                     ThreadStarter start)
    : files_(files), texts_(texts), words_(words), outcomes_(texts.size()), ahead_(2 * static_cast<std::size_t>(threads)) {
  // A machine out of threads reads with those it could start, or alone. Any
  // other failure (out of memory) stops and joins those started before it
  // leaves: a thread still joinable when it is dropped would end the program.
  const int wanted = threads > 1 ? threads : 0;
  try {
    workers_.reserve(static_cast<std::size_t>(wanted));
    try {
      while (static_cast<int>(workers_.size()) < wanted) workers_.push_back(start([this] { Work(); }));
    } catch (const std::system_error& error) {
      RecordFailure("la búsqueda lee los textos con " + std::to_string(workers_.size()) + " de " +
                    std::to_string(wanted) + " hilos: no se pueden crear más: " + ErrnoWords(error.code().value()));
    }
    if (workers_.empty()) ownScan_ = std::make_unique<TextScan>(words_.strings);
  } catch (...) {
    Stop();
    throw;
  }
}

bool ReadAhead::MayTakeMore() const { return nextToTake_ < texts_.size() && nextToTake_ < nextToHandOut_ + ahead_; }

void ReadAhead::Work() {
  try {
    TextScan scan(words_.strings);
    scan.CheckAfterEachBlock([this] {
      if (stopping_.load(std::memory_order_relaxed)) throw WorkerStopped{};
    });
    while (const std::optional<std::size_t> index = Take()) {
      Outcome outcome;
      try {
        outcome.found = TextHoldsEveryWord(files_, texts_[*index], scan);
      } catch (const WorkerStopped&) {
        return;
      } catch (...) {
        outcome.failure = std::current_exception();
      }
      Give(*index, std::move(outcome));
    }
  } catch (...) {
    // A worker that cannot go on at all (no memory for its scan) hands its
    // failure to the next text, so that the search is not left waiting.
    if (const std::optional<std::size_t> index = Take()) Give(*index, {true, false, std::current_exception()});
  }
}

std::optional<std::size_t> ReadAhead::Take() {
  std::unique_lock<std::mutex> held(mutex_);
  roomAhead_.wait(held, [this] { return stopping_ || nextToTake_ >= texts_.size() || MayTakeMore(); });
  if (stopping_ || nextToTake_ >= texts_.size()) return std::nullopt;
  return nextToTake_++;
}

void ReadAhead::Give(std::size_t index, Outcome outcome) {
  outcome.done = true;
  {
    const std::lock_guard<std::mutex> held(mutex_);
    outcomes_[index] = std::move(outcome);
  }
  outcomeReady_.notify_one();
}

bool ReadAhead::NextHoldsEveryWord(const TextScan::StopCheck& check) {
  if (ownScan_) {
    ownScan_->CheckAfterEachBlock(check);
    return TextHoldsEveryWord(files_, texts_[nextToHandOut_++], *ownScan_);
  }
  std::unique_lock<std::mutex> held(mutex_);
  const std::size_t index = nextToHandOut_;
  while (!outcomes_[index].done) {
    if (outcomeReady_.wait_for(held, kCheckEvery) == std::cv_status::timeout && check) {
      held.unlock();
      check();
      held.lock();
    }
  }
  const Outcome outcome = std::move(outcomes_[index]);
  ++nextToHandOut_;
  held.unlock();
  roomAhead_.notify_one();  // a worker may take one more
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  return outcome.found;
}

void ReadAhead::Stop() {
  {
    const std::lock_guard<std::mutex> held(mutex_);
    stopping_ = true;
  }
  roomAhead_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
}

}  // namespace lexorva
