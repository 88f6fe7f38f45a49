#pragma once
// The word search of FoldedFinder, written once for every vector width. Each
// instruction set compiles it in a translation unit of its own, so nothing
// here may come from the standard library: with internal linkage and
// compiler built-ins only, no code built for a wider instruction set can
// leak into the rest of the program.

#include <stddef.h>

namespace lexorva::folded_find {

// The most text bytes that fold to one byte; folded_find.cpp checks the
// fold table against it when it is compiled.
inline constexpr int kMostFoldedTogether = 8;

// The text bytes that fold to one word byte: a letter in both cases is one
// test, (byte | 32) == caseless; a caseless without bit 32 matches nothing.
struct ByteClass {
  unsigned char caseless;
  unsigned char others[kMostFoldedTogether];
  int otherCount;
};

// A word and two of its bytes, the rarest pair in legal text: a text
// position is worth a closer look only when both are there.
struct WordPlan {
  const unsigned char* word;
  size_t size;
  size_t rareAt[2];
  ByteClass rare[2];
};

inline constexpr int kMostWords = 3;

struct Plan {
  const unsigned char* fold;  // 256 entries
  const WordPlan* words[kMostWords];
  int count;  // 1 to kMostWords
};

namespace {

inline bool MatchesAt(const unsigned char* fold, const WordPlan& word, const unsigned char* text) {
  for (size_t k = 0; k < word.size; ++k) {
    if (fold[text[k]] != word.word[k]) return false;
  }
  return true;
}

// One position after the other, every word at each. Returns the position
// where a word was first found, with the words found there in `found` (bit k
// for plan.words[k]), or `size` with `found` left empty.
inline size_t FindScalar(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  for (size_t at = 0; at < size; ++at) {
    for (int k = 0; k < plan.count; ++k) {
      const WordPlan& word = *plan.words[k];
      const size_t rare = word.rareAt[0];
      if (at + word.size <= size && plan.fold[text[at + rare]] == word.word[rare] &&
          MatchesAt(plan.fold, word, text + at)) {
        found |= 1u << k;
      }
    }
    if (found != 0) return at;
  }
  return size;
}

// V supplies Width, Vector, Load, Splat, Equal, Or, And and Mask (one bit a
// byte). With `Others` false every class is a letter's two cases alone, one
// test each, as the rarest bytes of most words are.
template <typename V, bool Others>
struct ClassTest {
  typename V::Vector caseless;
  typename V::Vector others[kMostFoldedTogether];
  int otherCount;

  void Prepare(const ByteClass& byteClass) {
    caseless = V::Splat(byteClass.caseless);
    otherCount = byteClass.otherCount;
    for (int k = 0; k < otherCount; ++k) others[k] = V::Splat(byteClass.others[k]);
  }
  typename V::Vector Hits(typename V::Vector bytes, typename V::Vector bit32) const {
    typename V::Vector hits = V::Equal(V::Or(bytes, bit32), caseless);
    if (Others) {
      for (int k = 0; k < otherCount; ++k) hits = V::Or(hits, V::Equal(bytes, others[k]));
    }
    return hits;
  }
};

// Every word's pair tested in one pass over the text, Width positions at a
// time; only candidates are compared. Returns as FindScalar does, except that
// the position is that of the first byte of the Width in which a word was
// found: the other words have been looked for up to its end.
template <typename V, int N, bool Others>
size_t FindEachWidth(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  ClassTest<V, Others> first[N], second[N];
  size_t firstAt[N], secondAt[N];
  size_t longest = 0;
  for (int k = 0; k < N; ++k) {
    const WordPlan& word = *plan.words[k];
    first[k].Prepare(word.rare[0]);
    second[k].Prepare(word.rare[1]);
    firstAt[k] = word.rareAt[0];
    secondAt[k] = word.rareAt[1];
    if (word.size > longest) longest = word.size;
  }
  const typename V::Vector bit32 = V::Splat(32);
  const auto hitsOf = [&](int k, size_t i) {
    return V::And(first[k].Hits(V::Load(text + i + firstAt[k]), bit32),
                  second[k].Hits(V::Load(text + i + secondAt[k]), bit32));
  };
  size_t i = 0;
  for (; i + V::Width + longest - 1 <= size; i += V::Width) {
    typename V::Vector any = hitsOf(0, i);
    for (int k = 1; k < N; ++k) any = V::Or(any, hitsOf(k, i));
    if (V::Mask(any) == 0) continue;
    // Rare: the candidates are found again word by word and compared.
    for (int k = 0; k < N; ++k) {
      for (unsigned mask = V::Mask(hitsOf(k, i)); mask != 0; mask &= mask - 1) {
        if (MatchesAt(plan.fold, *plan.words[k], text + i + static_cast<size_t>(__builtin_ctz(mask)))) {
          found |= 1u << k;
          break;
        }
      }
    }
    if (found != 0) return i;
  }
  return i + FindScalar(plan, text + i, size - i, found);
}

template <typename V, bool Others>
size_t FindWords(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  switch (plan.count) {
    case 1:
      return FindEachWidth<V, 1, Others>(plan, text, size, found);
    case 2:
      return FindEachWidth<V, 2, Others>(plan, text, size, found);
    default:
      return FindEachWidth<V, 3, Others>(plan, text, size, found);
  }
}

template <typename V>
size_t FindVectorised(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  for (int k = 0; k < plan.count; ++k) {
    if (plan.words[k]->rare[0].otherCount != 0 || plan.words[k]->rare[1].otherCount != 0) {
      return FindWords<V, true>(plan, text, size, found);
    }
  }
  return FindWords<V, false>(plan, text, size, found);
}

}  // namespace

// One entry per instruction set; each lives in its own translation unit.
size_t FindSse2(const Plan& plan, const unsigned char* text, size_t size, unsigned& found);
size_t FindAvx2(const Plan& plan, const unsigned char* text, size_t size, unsigned& found);
size_t FindPortable(const Plan& plan, const unsigned char* text, size_t size, unsigned& found);

}  // namespace lexorva::folded_find
