#include "programs/vuv/change_marks.h"

#include <algorithm>

#include "bulletin/changes_report.h"

namespace lexorva {

namespace {

constexpr std::string_view kRemovedOpen = "[-";
constexpr std::string_view kRemovedClose = "-]";
constexpr std::string_view kAddedOpen = "{+";
constexpr std::string_view kAddedClose = "+}";

// The first mark of `kind` from `at` with its closing on the line; none when it has none.
std::optional<MarkedSpan> SpanFrom(std::string_view line, std::size_t at, ChangeMark kind) {
  const bool removed = kind == ChangeMark::Removed;
  const std::string_view open = removed ? kRemovedOpen : kAddedOpen;
  const std::string_view close = removed ? kRemovedClose : kAddedClose;
  const std::size_t begin = line.find(open, at);
  if (begin == std::string_view::npos) return std::nullopt;
  const std::size_t end = line.find(close, begin + open.size());
  if (end == std::string_view::npos) return std::nullopt;
  return MarkedSpan{begin, end + close.size(), kind};
}

}  // namespace

// As the changes text's own reading of a line takes them: the earlier of
// the two kinds of mark that closes on the line.
std::vector<MarkedSpan> MarkedSpans(std::string_view line) {
  std::vector<MarkedSpan> spans;
  for (std::size_t at = 0; at < line.size();) {
    const auto removed = SpanFrom(line, at, ChangeMark::Removed);
    const auto added = SpanFrom(line, at, ChangeMark::Added);
    if (!removed && !added) break;
    const MarkedSpan span = !added || (removed && removed->begin < added->begin) ? *removed : *added;
    spans.push_back(span);
    at = span.end;
  }
  return spans;
}

bool IsChangesDocument(const TextDocument& document) {
  return document.LineCount() > 0 && IsChangesText(document.Line(0));
}

}  // namespace lexorva
