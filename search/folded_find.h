#pragma once
// Finding a folded word in raw text without folding the text: a run of text
// matches when TextFold of it equals the word. The search looks for text
// positions whose first and last bytes fold to the word's (with SSE2 or AVX2
// where the processor has them, chosen at run time) and compares only there.

#include <cstdint>
#include <string>
#include <string_view>

#include "search/folded_find_kernel.h"

namespace lexorva {

class FoldedFinder {
 public:
  enum class Method { Best, Portable, Sse2, Avx2 };

  // `foldedWord` is not empty and already folded with TextFold.
  explicit FoldedFinder(std::string_view foldedWord, Method method = Method::Best);
  FoldedFinder(const FoldedFinder& other) : FoldedFinder(other.word_, other.method_) {}
  FoldedFinder& operator=(const FoldedFinder&) = delete;

  bool FoundIn(const char* text, std::size_t size) const;
  std::size_t WordSize() const { return word_.size(); }

  // The methods this processor can run.
  static bool Supports(Method method);

 private:
  std::string word_;
  Method method_;
  folded_find::Plan plan_{};
};

}  // namespace lexorva
