#include "programs/vuv/text_index.h"

#include <algorithm>
#include <array>

namespace lexorva {

namespace {

constexpr std::size_t kWidestRow = 76;
constexpr std::size_t kIndent = 2;
constexpr std::string_view kMark = "\x10 ";  // ►

bool IsPart(HeadingKind kind) { return kind <= HeadingKind::Subsection; }

// A line without its leading and trailing blanks and with runs of blanks as one.
std::string Squeezed(std::string_view line) {
  std::string out;
  for (const char c : line) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A part heading alone on its line is followed by its name: "TÍTULO I" over
// "De los derechos y deberes fundamentales".
std::string HeadingText(const TextDocument& document, const Heading& heading) {
  std::string text = Squeezed(document.Line(heading.line));
  const bool named = heading.line + 1 < document.LineCount();
  if (IsPart(heading.kind) && named) {
    const std::string name = Squeezed(document.Line(heading.line + 1));
    if (!name.empty()) text += (text.ends_with('.') ? " " : ". ") + name;
  }
  return text.substr(0, kWidestRow);
}

}  // namespace

std::vector<std::string> IndexRows(const TextDocument& document, const std::vector<Heading>& headings,
                                   std::optional<std::size_t> current) {
  // The part kinds the text has set the levels: a law without books starts at its titles.
  std::array<bool, 5> present{};
  for (const Heading& heading : headings) {
    if (IsPart(heading.kind)) present[static_cast<std::size_t>(heading.kind)] = true;
  }
  const auto partLevel = [&present](HeadingKind kind) {
    return static_cast<std::size_t>(std::count(present.begin(), present.begin() + static_cast<int>(kind), true));
  };
  const std::size_t articleLevel = partLevel(HeadingKind::Subsection) + (present[4] ? 1 : 0);
  std::vector<std::string> rows;
  rows.reserve(headings.size());
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const Heading& heading = headings[i];
    std::size_t level = 0;
    if (IsPart(heading.kind)) level = partLevel(heading.kind);
    if (heading.kind == HeadingKind::Article) level = articleLevel;
    if (heading.grouped) level = 1;
    const std::string_view mark = current == i ? kMark : "  ";
    rows.push_back(std::string(mark) + std::string(level * kIndent, ' ') + HeadingText(document, heading));
  }
  return rows;
}

}  // namespace lexorva
