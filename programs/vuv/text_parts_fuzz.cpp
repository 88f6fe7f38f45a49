// libFuzzer target: the parts of a text on any bytes. Every heading found
// stands first in its paragraph, in order, and the lazy index gives the same
// ones; each line's heading is the last at or above it; the index has a row
// for each; the references of a page start on it; whatever is typed at
// "Artículo:" either names nothing or finds a heading of the kind it names.
// Input: a byte for the first line of the page, a byte for the length of
// what is typed (below 32), that text, then the text itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/vuv/article_query.h"
#include "programs/vuv/text_document.h"
#include "programs/vuv/text_headings.h"
#include "programs/vuv/text_index.h"
#include "programs/vuv/text_references.h"

namespace {

using lexorva::Heading;
using lexorva::TextDocument;

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void CheckHeadings(const TextDocument& document, const std::vector<Heading>& headings) {
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const std::size_t line = headings[i].line;
    if (line >= document.LineCount() || Blank(document.Line(line))) std::abort();
    if (line > 0 && !Blank(document.Line(line - 1))) std::abort();
    if (i > 0 && headings[i - 1].line >= line) std::abort();
    if (lexorva::ShortHeadingName(headings[i]).empty()) std::abort();
  }
  lexorva::HeadingIndex index(document);
  for (std::size_t line = 0; line < document.LineCount(); ++line) {
    const Heading* at = index.At(line);
    const auto expected = lexorva::HeadingAtOrAbove(headings, line);
    if ((at == nullptr) != !expected || (at != nullptr && !(*at == headings[*expected]))) std::abort();
  }
  if (index.All() != headings) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t typedLength = std::min<std::size_t>(data[1] % 32, size - 2);
  const std::string_view typed(reinterpret_cast<const char*>(data) + 2, typedLength);
  const TextDocument document(std::string(reinterpret_cast<const char*>(data) + 2 + typedLength, size - 2 - typedLength));
  const std::vector<Heading> headings = lexorva::FindHeadings(document);
  CheckHeadings(document, headings);
  if (lexorva::IndexRows(document, headings, std::nullopt).size() != headings.size()) std::abort();

  const std::size_t first = data[0] % (document.LineCount() + 1);
  for (const lexorva::TextReference& reference : lexorva::FindReferences(document, first, 23)) {
    if (reference.line < first || reference.line >= first + 23 || reference.shown.empty()) std::abort();
    if (!reference.article && !reference.provision) std::abort();
  }

  if (const auto query = lexorva::ParseArticleQuery(typed)) {
    if (lexorva::QueryName(*query).empty()) std::abort();
    if (const auto found = lexorva::FindHeading(headings, *query); found && headings[*found].kind != query->kind) {
      std::abort();
    }
  }
  return 0;
}
