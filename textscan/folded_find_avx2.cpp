// Built with AVX2 enabled; called only where the processor has it.
#include <immintrin.h>

#include "textscan/folded_find_kernel.h"

namespace lexorva::folded_find {

namespace {

// The operations the kernel's templates ask of V, on 32 text positions at a time.
struct Avx2 {
  static constexpr size_t Width = 32;
  using Vector = __m256i;
  // Unaligned load, because the kernel reads at text + i + rareAt, which can be any address.
  static Vector Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static Vector Splat(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
  static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
  static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  // Bit k is the top bit of byte k, set where Equal matched; byte 31 lands in the int's sign bit,
  // hence the unsigned result.
  static unsigned Mask(Vector a) { return static_cast<unsigned>(_mm256_movemask_epi8(a)); }
};

}  // namespace

size_t FindAvx2(const Plan& plan, const unsigned char* text, size_t size, unsigned& found) {
  return FindVectorised<Avx2>(plan, text, size, found);
}

}  // namespace lexorva::folded_find
