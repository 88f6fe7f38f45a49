#include "textscan/read_ahead.h"

#include <gtest/gtest.h>

#include <new>
#include <system_error>

#include "platform/signals/failure_log.h"
#include "textscan/folding.h"

namespace lexorva {
namespace {

// Starts that many workers, then fails as a machine out of threads or out
// of memory would.
int startsLeft = 0;
bool outOfMemory = false;
std::thread StartSome(std::function<void()> work) {
  if (startsLeft-- <= 0) {
    if (outOfMemory) throw std::bad_alloc();
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  return StartWorkerThread(std::move(work));
}

struct Library {
  MemoryFiles files;
  std::vector<ListedText> texts;
  SearchStrings words;
  Library() {
    for (int entry = 1; entry <= 30; ++entry) {
      const std::string name = std::to_string(entry) + ".1";
      files.files[name] = entry % 3 == 0 ? "una ley militar\r\n" : "un reglamento\r\n";
      texts.push_back({entry, name});
    }
    words.strings[0] = TextFold("MILITAR");
    words.count = 1;
  }
  // Which texts hold the word, in the list's order.
  std::vector<int> Found(ReadAhead& readAhead) {
    std::vector<int> found;
    for (const ListedText& text : texts) {
      if (readAhead.NextHoldsEveryWord({})) found.push_back(text.entry);
    }
    return found;
  }
};

const std::vector<int> kMilitary = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30};

// A machine out of threads: the search reads with the workers that started,
// or on its own thread when none did, and the log says so.
TEST(ReadAhead, WorkersThatCannotStartLeaveTheOthersOrTheSearchAloneToRead) {
  for (const int started : {0, 1, 3}) {
    MemoryFailureLog log;
    const FailureLogInUse logInUse(log);
    Library library;
    startsLeft = started;
    outOfMemory = false;
    ReadAhead readAhead(library.files, library.texts, library.words, 8, StartSome);
    EXPECT_EQ(library.Found(readAhead), kMilitary) << started << " started";
    readAhead.Stop();
    EXPECT_EQ(library.files.openFiles, 0) << started << " started";
    ASSERT_EQ(log.lines.size(), 1u) << started << " started";
    EXPECT_EQ(log.lines[0], "la búsqueda lee los textos con " + std::to_string(started) +
                                " de 8 hilos: no se pueden crear más: no está disponible ahora");
  }
}

// Out of memory while the workers start: those started are stopped and
// joined, and the failure reaches the search (never std::terminate).
TEST(ReadAhead, OutOfMemoryWhileWorkersStartJoinsThoseStartedAndThrows) {
  for (const int started : {0, 2, 5}) {
    Library library;
    startsLeft = started;
    outOfMemory = true;
    EXPECT_THROW(ReadAhead(library.files, library.texts, library.words, 8, StartSome), std::bad_alloc) << started;
    EXPECT_EQ(library.files.openFiles, 0) << started;
  }
  outOfMemory = false;
}

}  // namespace
}  // namespace lexorva
