#pragma once
// The difference between two wordings of a block, as a reader wants to see
// it: paragraphs are paired first (unchanged ones kept, a reworded one set
// against the one it rewords), then the words inside each pair, so that a
// reworded paragraph never turns the whole block into one removal and one
// addition. Words are compared exactly as written: an accent or a capital
// that changed is a change of wording.
//
// A wording is its paragraphs, each ended by '\n'. The runs' same and
// removed texts in order give the first wording exactly; their same and
// added texts, the second.

#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

enum class RunKind { kSame, kRemoved, kAdded };

struct WordRun {
  RunKind kind = RunKind::kSame;
  std::string text;

  bool operator==(const WordRun&) const = default;
};

std::vector<WordRun> WordDiff(const std::vector<std::string>& before, const std::vector<std::string>& after);

// The wording the runs give on one side: kRemoved for the first, kAdded for the second.
std::string RebuiltWording(const std::vector<WordRun>& runs, RunKind side);

inline constexpr std::string_view kRemovedOpen = "[-";
inline constexpr std::string_view kRemovedClose = "-]";
inline constexpr std::string_view kAddedOpen = "{+";
inline constexpr std::string_view kAddedClose = "+}";

// The plain form, which greps and prints: removed words as [-...-], added
// ones as {+...+}, a mark closed before each line end and opened again after it.
std::string PlainMarks(const std::vector<WordRun>& runs);

}  // namespace lexorva
