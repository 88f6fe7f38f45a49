// SSE2 is part of every x86-64 processor.
#include <emmintrin.h>

#include "textscan/folded_find_kernel.h"

namespace lexorva::folded_find {

namespace {

// The same operations as the kernel needs for any width, here on 16 text positions at a time.
struct Sse2 {
  static constexpr size_t Width = 16;
  using Vector = __m128i;
  // No alignment is required: the rare byte's offset shifts the address freely.
  static Vector Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static Vector Splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
  // Only the low 16 bits can be set, so the kernel's count of trailing zeros gives an offset from
  // 0 to 15.
  static unsigned Mask(Vector a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); }
};

}  // namespace

size_t FindSse2(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  return FindVectorised<Sse2>(plan, text, size, found);
}

}  // namespace lexorva::folded_find
