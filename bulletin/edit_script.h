#pragma once
// The shortest edit script between two sequences of symbols (Myers' O(ND)
// difference, in linear space): which elements of each are kept, removed
// or added, in order. Shortest always for pairs of up to about 5,800
// symbols together; for longer ones the work is bounded and the script,
// though always exact, may be longer than the shortest when the pair needs
// more than a few hundred edits.

#include <cstdint>
#include <span>
#include <vector>

namespace lexorva {

enum class EditKind : std::uint8_t { kSame, kRemoved, kAdded };

// One step: an element of both (kSame), of the first only, of the second only.
// Of a change, the removals come before the additions.
std::vector<EditKind> ShortestEdit(std::span<const std::uint32_t> before, std::span<const std::uint32_t> after);

}  // namespace lexorva
