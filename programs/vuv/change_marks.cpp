#include "programs/vuv/change_marks.h"

#include <algorithm>

namespace lexorva {

namespace {

constexpr std::string_view kRemovedOpen = "[-";
constexpr std::string_view kRemovedClose = "-]";
constexpr std::string_view kAddedOpen = "{+";
constexpr std::string_view kAddedClose = "+}";
// The first words of a comparison, code page 850.
constexpr std::string_view kChangesTextFirstWords = "CAMBIOS DE REDACCI\xE0N";

}  // namespace

std::vector<MarkedSpan> MarkedSpans(std::string_view line) {
  std::vector<MarkedSpan> spans;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t removed = line.find(kRemovedOpen, at);
    const std::size_t added = line.find(kAddedOpen, at);
    const std::size_t open = std::min(removed, added);
    if (open == std::string_view::npos) break;
    const ChangeMark mark = open == removed ? ChangeMark::Removed : ChangeMark::Added;
    const std::string_view close = mark == ChangeMark::Removed ? kRemovedClose : kAddedClose;
    const std::size_t closed = line.find(close, open + 2);
    if (closed == std::string_view::npos) break;
    spans.push_back({open, closed + close.size(), mark});
    at = closed + close.size();
  }
  return spans;
}

bool IsChangesText(const TextDocument& document) {
  return document.LineCount() > 0 && document.Line(0).starts_with(kChangesTextFirstWords);
}

}  // namespace lexorva
