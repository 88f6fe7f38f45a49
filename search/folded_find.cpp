#include "search/folded_find.h"

#include "search/folding.h"

namespace lexorva {

namespace folded_find {

// Without a vector unit the kernel's plain loop does the work.
bool FindPortable(const Plan& plan, const unsigned char* text, size_t size) { return FindScalar(plan, text, size); }

}  // namespace folded_find

namespace {

// The build compiles the SSE2 and AVX2 searches on x86-64 only.
constexpr bool kX86Vectors = LEXORVA_X86_VECTORS;

// Every byte that TextFold turns into `folded` (at most five: U u ú ü Ü).
int BytesFoldingTo(std::uint8_t folded, unsigned char (&bytes)[8]) {
  int count = 0;
  for (int byte = 0; byte < 256 && count < 8; ++byte) {
    if (kTextFold[byte] == folded) bytes[count++] = static_cast<unsigned char>(byte);
  }
  return count;
}

FoldedFinder::Method Resolve(FoldedFinder::Method method) {
  if (method != FoldedFinder::Method::Best) return method;
  if (FoldedFinder::Supports(FoldedFinder::Method::Avx2)) return FoldedFinder::Method::Avx2;
  if (FoldedFinder::Supports(FoldedFinder::Method::Sse2)) return FoldedFinder::Method::Sse2;
  return FoldedFinder::Method::Portable;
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

FoldedFinder::FoldedFinder(std::string_view foldedWord, Method method)
    : word_(foldedWord), method_(Resolve(method)) {
  plan_.word = reinterpret_cast<const unsigned char*>(word_.data());
  plan_.size = word_.size();
  plan_.fold = kTextFold.data();
  plan_.firstCount = BytesFoldingTo(static_cast<std::uint8_t>(word_.front()), plan_.first);
  plan_.lastCount = BytesFoldingTo(static_cast<std::uint8_t>(word_.back()), plan_.last);
}

bool FoldedFinder::FoundIn(const char* text, std::size_t size) const {
  // A word byte that no text byte folds to (a lower-case letter) is never found.
  if (plan_.firstCount == 0 || plan_.lastCount == 0) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
#if LEXORVA_X86_VECTORS
  if (method_ == Method::Avx2) return folded_find::FindAvx2(plan_, bytes, size);
  if (method_ == Method::Sse2) return folded_find::FindSse2(plan_, bytes, size);
#endif
  return folded_find::FindPortable(plan_, bytes, size);
}

}  // namespace lexorva
