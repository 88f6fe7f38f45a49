// lexorva-bench-fulltext [-j N] DIR PACK [WORD [WORD [WORD]]]: the scan of
// the search in all the pack's texts, once, without the screen and the
// report, so that it can be timed as a whole process beside cat and grep on
// the same files. Prints the entry numbers found, one a line, in the report's
// order, the same for every N. N is how many texts are read at once (the
// program's own choice unless given; 1 reads them one after the other).
// The list file goes into a temporary folder of its own, not the user's home.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "platform/error/runtime_failure.h"
#include "platform/vga/cp850.h"
#include "textscan/file_list.h"
#include "textscan/folding.h"
#include "textscan/read_ahead.h"
#include "textscan/read_ahead_threads.h"

namespace {

using namespace lexorva;

int Fail(const std::string& message) {
  std::fprintf(stderr, "lexorva-bench-fulltext: %s\n", message.c_str());
  return 1;
}

// A word as a field would take it: code page 850, at most 20 bytes, no
// blanks or control bytes; then folded.
std::optional<std::string> FoldedWord(const char* typed) {
  const Utf8Conversion converted = Utf8ToCp850(typed);
  if (converted.badCharacter || converted.bytes.size() > static_cast<std::size_t>(kSearchStringLength)) {
    return std::nullopt;
  }
  for (const char c : converted.bytes) {
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  return TextFold(converted.bytes);
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("lexorva-bench-" + std::to_string(random()));
    std::filesystem::create_directory(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

int Scan(int pack, const SearchStrings& words, int threads) {
  const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  const TemporaryFolder home;
  PosixFiles files(home.path());
  const std::vector<ListedText> texts = BuildFileList(files, pack, catalogue.LastRow(pack));
  ReadAhead readAhead(files, texts, words, threads);
  std::string found;
  for (const ListedText& text : texts) {
    if (readAhead.NextHoldsEveryWord(nullptr)) found += std::to_string(text.entry) + "\n";
  }
  std::fwrite(found.data(), 1, found.size(), stdout);
  return 0;
}

// The value of -j N at the start of the arguments, which it takes off.
std::optional<int> ThreadsOption(int& argc, char**& argv) {
  if (argc < 3 || std::string(argv[1]) != "-j") return ReadAheadThreadsFromEnvironment();
  const int threads = std::atoi(argv[2]);
  if (threads < 1 || threads > kMostThreads) return std::nullopt;
  argc -= 2;
  argv += 2;
  return threads;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> threads = ThreadsOption(argc, argv);
  if (!threads) return Fail("-j takes a number of threads from 1 to " + std::to_string(kMostThreads));
  if (argc < 3 || argc > 3 + kSearchStringCount) {
    return Fail("usage: lexorva-bench-fulltext [-j N] DIR PACK [WORD [WORD [WORD]]]");
  }
  const std::string packText = argv[2];
  if (packText.size() != 1 || packText[0] < '1' || packText[0] > '9') return Fail("the pack is a number from 1 to 9");
  SearchStrings words;
  for (int k = 3; k < argc; ++k) {
    const std::optional<std::string> word = FoldedWord(argv[k]);
    if (!word) return Fail(std::string("not a word a field takes (20 characters, no blanks): ") + argv[k]);
    words.strings[static_cast<std::size_t>(k - 3)] = *word;
  }
  std::error_code error;
  std::filesystem::current_path(argv[1], error);
  if (error) return Fail(std::string(argv[1]) + ": " + error.message());
  try {
    return Scan(packText[0] - '0', words, *threads);
  } catch (const RuntimeFailure& failure) {
    return Fail(failure.what());
  } catch (const std::filesystem::filesystem_error& failure) {
    return Fail(failure.what());
  }
}
