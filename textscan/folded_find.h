#pragma once
// Finding folded words in raw text without folding the text: a run of text
// matches a word when TextFold of it equals the word. All the words are
// looked for in one pass: for each word the two bytes least frequent in legal
// text are tested at every position (with SSE2 or AVX2 where the processor
// has them, chosen at run time), and only where both are there is the whole
// word compared.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "textscan/folded_find_kernel.h"

namespace lexorva {

class FoldedFinder {
 public:
  enum class Method { Best, Portable, Sse2, Avx2 };
  // Bit k stands for word k.
  using WordSet = unsigned;
  static constexpr int kMostWords = folded_find::kMostWords;

  // Up to kMostWords words, none empty, each already folded with TextFold.
  explicit FoldedFinder(std::vector<std::string> foldedWords, Method method = Method::Best);
  // The plans point into the words.
  FoldedFinder(const FoldedFinder&) = delete;
  FoldedFinder& operator=(const FoldedFinder&) = delete;

  // Of the words in `missing`, those that occur in the text.
  WordSet FoundIn(const char* text, std::size_t size, WordSet missing) const;

  std::size_t WordCount() const { return words_.size(); }
  WordSet EveryWord() const { return (1u << words_.size()) - 1; }
  // The positions in word k of the two bytes tested first (the same one
  // twice for a word of one byte).
  std::pair<std::size_t, std::size_t> RareBytesOf(std::size_t k) const {
    return {plans_[k].rareAt[0], plans_[k].rareAt[1]};
  }
  Method method() const { return method_; }

  // The methods this processor can run.
  static bool Supports(Method method);
  // The method to run for the one asked: Best is the fastest supported one,
  // and one the processor cannot run falls back to the next narrower.
  static Method Resolve(Method asked, bool (*supports)(Method) = Supports);

 private:
  std::size_t Find(const folded_find::Plan& plan, const unsigned char* text, std::size_t size, unsigned& found) const;

  std::vector<std::string> words_;
  std::vector<folded_find::WordPlan> plans_;
  WordSet neverFound_ = 0;  // words with a byte that no text byte folds to
  Method method_;
};

}  // namespace lexorva
