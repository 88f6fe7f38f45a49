/*
 * Settles a thread count from an optional text setting, falling back to the processor count when
 * the text is unusable.
 */
#include "textscan/read_ahead_threads.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/system/worker_thread.h"

namespace lexorva {

int ReadAheadThreads(std::optional<std::string_view> setting, int processors) {
  if (setting) {
    int threads = 0;
    const auto [end, error] = std::from_chars(setting->data(), setting->data() + setting->size(), threads);
    // The end check refuses "4 ", where parsing stops at the space; a number too big for int comes
    // back as an error.
    if (error == std::errc() && end == setting->data() + setting->size() && threads >= 1 && threads <= kMostThreads) {
      return threads;
    }
  }
  return std::clamp(processors, 1, kMostDefaultThreads);
}

int ReadAheadThreadsFromEnvironment() {
  const char* setting = std::getenv("LEXORVA_THREADS");
  return ReadAheadThreads(setting ? std::optional<std::string_view>(setting) : std::nullopt, UsableProcessors());
}

}  // namespace lexorva
