#pragma once
// For the viewer's memory test program: its global operator new refuses every
// allocation above a size while a MemoryShort lives. The replacement lives in
// its own file so that no test's code is compiled beside the malloc and free
// behind it (GCC would take that for a new/free mismatch).

#include <cstddef>

namespace lexorva::testing {

// Allocations above `bytes` fail while it lives.
class MemoryShort {
 public:
  explicit MemoryShort(std::size_t bytes);
  MemoryShort(const MemoryShort&) = delete;
  MemoryShort& operator=(const MemoryShort&) = delete;
  ~MemoryShort();
};

}  // namespace lexorva::testing
