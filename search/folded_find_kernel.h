#pragma once
// The word search of FoldedFinder, written once for every vector width. Each
// instruction set compiles it in a translation unit of its own, so nothing
// here may come from the standard library: with internal linkage and
// compiler built-ins only, no code built for a wider instruction set can
// leak into the rest of the program.

#include <stddef.h>

namespace lexorva::folded_find {

// The folded word and, for its first and last byte, every text byte that
// folds to it: a text position is worth a closer look only when both match.
struct Plan {
  const unsigned char* word;
  size_t size;
  const unsigned char* fold;  // 256 entries
  unsigned char first[8];
  int firstCount;
  unsigned char last[8];
  int lastCount;
};

namespace {

inline bool MatchesAt(const Plan& plan, const unsigned char* text) {
  for (size_t k = 0; k < plan.size; ++k) {
    if (plan.fold[text[k]] != plan.word[k]) return false;
  }
  return true;
}

inline bool FindScalar(const Plan& plan, const unsigned char* text, size_t size) {
  if (size < plan.size) return false;
  for (size_t i = 0; i + plan.size <= size; ++i) {
    if (plan.fold[text[i]] == plan.word[0] && MatchesAt(plan, text + i)) return true;
  }
  return false;
}

// V supplies Width, Vector, Load, Splat, Equal, Or, And and Mask (one bit a byte).
template <typename V>
bool FindVectorised(const Plan& plan, const unsigned char* text, size_t size) {
  typename V::Vector first[8], last[8];
  for (int k = 0; k < plan.firstCount; ++k) first[k] = V::Splat(plan.first[k]);
  for (int k = 0; k < plan.lastCount; ++k) last[k] = V::Splat(plan.last[k]);
  const size_t lastOffset = plan.size - 1;
  size_t i = 0;
  for (; i + lastOffset + V::Width <= size; i += V::Width) {
    const typename V::Vector head = V::Load(text + i);
    const typename V::Vector tail = V::Load(text + i + lastOffset);
    typename V::Vector headHits = V::Equal(head, first[0]);
    for (int k = 1; k < plan.firstCount; ++k) headHits = V::Or(headHits, V::Equal(head, first[k]));
    typename V::Vector tailHits = V::Equal(tail, last[0]);
    for (int k = 1; k < plan.lastCount; ++k) tailHits = V::Or(tailHits, V::Equal(tail, last[k]));
    for (unsigned mask = V::Mask(V::And(headHits, tailHits)); mask != 0; mask &= mask - 1) {
      if (MatchesAt(plan, text + i + static_cast<size_t>(__builtin_ctz(mask)))) return true;
    }
  }
  return FindScalar(plan, text + i, size - i);
}

}  // namespace

// One entry per instruction set; each lives in its own translation unit.
bool FindSse2(const Plan& plan, const unsigned char* text, size_t size);
bool FindAvx2(const Plan& plan, const unsigned char* text, size_t size);
bool FindPortable(const Plan& plan, const unsigned char* text, size_t size);

}  // namespace lexorva::folded_find
