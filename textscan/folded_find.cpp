#include "textscan/folded_find.h"

#include <utility>

#include "textscan/byte_frequency.h"
#include "textscan/folding.h"

namespace lexorva {

namespace folded_find {

// Without a vector unit the kernel's plain loop does the work.
size_t FindPortable(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  return FindScalar(plan, text, size, found);
}

}  // namespace folded_find

namespace {

// The build compiles the SSE2 and AVX2 searches on x86-64 only.
constexpr bool kX86Vectors = LEXORVA_X86_VECTORS;

// How many bytes fold to the byte that most bytes fold to.
constexpr int LargestFanIn(const FoldTable& table) {
  int largest = 0;
  for (int folded = 0; folded < 256; ++folded) {
    int count = 0;
    for (const std::uint8_t byte : table) count += byte == folded;
    largest = count > largest ? count : largest;
  }
  return largest;
}
static_assert(LargestFanIn(kTextFold) <= folded_find::kMostFoldedTogether,
              "a byte class cannot hold every byte that folds to one byte");

// Every text byte that TextFold turns into `folded`, a letter's two cases as one test.
folded_find::ByteClass BytesFoldingTo(std::uint8_t folded) {
  folded_find::ByteClass byteClass{};
  bool inClass[256] = {};
  for (int byte = 0; byte < 256; ++byte) inClass[byte] = kTextFold[byte] == folded;
  for (int byte = 0; byte < 256; ++byte) {
    if (inClass[byte] && (byte & 32) == 0 && inClass[byte | 32] && byteClass.caseless == 0) {
      byteClass.caseless = static_cast<unsigned char>(byte | 32);
      inClass[byte] = inClass[byte | 32] = false;
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (inClass[byte]) byteClass.others[byteClass.otherCount++] = static_cast<unsigned char>(byte);
  }
  return byteClass;
}

// How often a text position holds a byte that folds to `folded`, in parts per million.
std::uint64_t FoldedFrequency(std::uint8_t folded) {
  std::uint64_t frequency = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (kTextFold[byte] == folded) frequency += kTextByteFrequency[static_cast<std::size_t>(byte)];
  }
  return frequency;
}

// How often, in parts per billion positions, `first` stands `distance` bytes
// before `second` in folded text: counted for two letters (whose neighbours
// are far from independent: "MP", "T?L" of TITULO), estimated from the bytes
// alone otherwise. Each test beyond a letter's two cases counts once more.
std::uint64_t PairCost(std::uint8_t first, std::uint8_t second, std::size_t distance) {
  const int a = PairSymbol(first);
  const int b = PairSymbol(second);
  const std::uint64_t together = a != kPairSymbols - 1 && b != kPairSymbols - 1
                                     ? kPairFrequency[distance - 1][static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]
                                     : FoldedFrequency(first) * FoldedFrequency(second) / 1000;
  const auto tests = [](std::uint8_t folded) { return static_cast<std::uint64_t>(1 + BytesFoldingTo(folded).otherCount); };
  return together * tests(first) * tests(second);
}

// The two positions whose bytes are least likely to be found together, and
// cheapest to test.
std::pair<std::size_t, std::size_t> RarestPair(const std::string& word) {
  std::pair<std::size_t, std::size_t> rarest{0, 0};
  std::uint64_t best = UINT64_MAX;
  for (std::size_t i = 0; i < word.size(); ++i) {
    for (std::size_t j = i + 1; j < word.size() && j - i <= static_cast<std::size_t>(kPairDistances); ++j) {
      const std::uint64_t cost =
          PairCost(static_cast<std::uint8_t>(word[i]), static_cast<std::uint8_t>(word[j]), j - i);
      if (cost < best) {
        best = cost;
        rarest = {i, j};
      }
    }
  }
  return rarest;
}

bool HasUnreachableByte(const std::string& word) {
  for (const char c : word) {
    const folded_find::ByteClass byteClass = BytesFoldingTo(static_cast<std::uint8_t>(c));
    if (byteClass.caseless == 0 && byteClass.otherCount == 0) return true;
  }
  return false;
}

}  // namespace

bool FoldedFinder::Supports(Method method) {
  switch (method) {
    case Method::Best:
    case Method::Portable:
      return true;
    case Method::Sse2:
      return kX86Vectors;
    case Method::Avx2:
#if LEXORVA_X86_VECTORS
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

FoldedFinder::Method FoldedFinder::Resolve(Method asked, bool (*supports)(Method)) {
  if ((asked == Method::Best || asked == Method::Avx2) && supports(Method::Avx2)) return Method::Avx2;
  if (asked != Method::Portable && supports(Method::Sse2)) return Method::Sse2;
  return Method::Portable;
}

FoldedFinder::FoldedFinder(std::vector<std::string> foldedWords, Method method)
    : words_(std::move(foldedWords)), method_(Resolve(method)) {
  plans_.resize(words_.size());
  for (std::size_t k = 0; k < words_.size(); ++k) {
    const std::string& word = words_[k];
    folded_find::WordPlan& plan = plans_[k];
    plan.word = reinterpret_cast<const unsigned char*>(word.data());
    plan.size = word.size();
    const auto [first, second] = RarestPair(word);
    plan.rareAt[0] = first;
    plan.rareAt[1] = second;
    plan.rare[0] = BytesFoldingTo(static_cast<std::uint8_t>(word[first]));
    plan.rare[1] = BytesFoldingTo(static_cast<std::uint8_t>(word[second]));
    if (HasUnreachableByte(word)) neverFound_ |= 1u << k;
  }
}

std::size_t FoldedFinder::Find(const folded_find::Plan& plan, const unsigned char* text, std::size_t size,
                               unsigned& found) const {
#if LEXORVA_X86_VECTORS
  if (method_ == Method::Avx2) return folded_find::FindAvx2(plan, text, size, found);
  if (method_ == Method::Sse2) return folded_find::FindSse2(plan, text, size, found);
#endif
  return folded_find::FindPortable(plan, text, size, found);
}

FoldedFinder::WordSet FoldedFinder::FoundIn(const char* text, std::size_t size, WordSet missing) const {
  missing &= ~neverFound_;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  WordSet found = 0;
  std::size_t at = 0;
  while (missing != 0 && at < size) {
    folded_find::Plan plan{kTextFold.data(), {}, 0};
    std::size_t wordOf[kMostWords];
    for (std::size_t k = 0; k < plans_.size(); ++k) {
      if ((missing & (1u << k)) == 0) continue;
      wordOf[plan.count] = k;
      plan.words[plan.count++] = &plans_[k];
    }
    unsigned foundHere = 0;
    at += Find(plan, bytes + at, size - at, foundHere);
    for (int k = 0; k < plan.count; ++k) {
      if ((foundHere & (1u << k)) != 0) found |= 1u << wordOf[k];
    }
    missing &= ~found;
  }
  return found;
}

}  // namespace lexorva
