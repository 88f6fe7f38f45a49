/*
 * Replaces the program's global operator new and delete with malloc and free, refusing sizes above
 * a limit that MemoryShort sets while it lives.
 */
#include "programs/vuv/testing/memory_short.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::size_t largestAllowed = std::numeric_limits<std::size_t>::max();

}  // namespace

void* operator new(std::size_t size) {
  if (size > largestAllowed) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for a failure.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace lexorva::testing {

MemoryShort::MemoryShort(std::size_t bytes) { largestAllowed = bytes; }
// Lifts the limit altogether, even one set by another MemoryShort still alive.
MemoryShort::~MemoryShort() { largestAllowed = std::numeric_limits<std::size_t>::max(); }

}  // namespace lexorva::testing
