#include "programs/vuv/text_title.h"

#include <charconv>
#include <optional>

#include "data/catalogue.h"
#include "data/report_file.h"
#include "platform/system/dos_path.h"

namespace lexorva {

namespace {

struct EntryName {
  int pack = 1;  // "0" is row 0 of every pack: the first pack's stands for all
  int entry = 0;
};

// A decimal number without leading zeros or sign, as the program writes them.
std::optional<int> PlainNumber(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "0", or "n.p" with n and p as the program names the texts.
std::optional<EntryName> ParseEntryName(std::string_view name) {
  if (name == "0") return EntryName{};
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto entry = PlainNumber(name.substr(0, dot));
  const auto pack = PlainNumber(name.substr(dot + 1));
  if (!entry || !pack || *entry == 0) return std::nullopt;
  return EntryName{*pack, *entry};
}

// The catalogue line without the runs of blanks that align its columns: the
// date, the subject, the rank and the number, two blanks apart.
std::string Squeezed(std::string_view line) {
  std::string out;
  std::size_t blanks = 0;
  for (const char c : line) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (!out.empty() && blanks > 0) out.append(blanks > 1 ? 2 : 1, ' ');
    blanks = 0;
    out += c;
  }
  return out;
}

}  // namespace

const Catalogue& BuiltInCatalogue() {
  static const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  return catalogue;
}

std::string TextTitle(std::string_view dosName, std::string_view home) {
  if (PosixPath(dosName, home) == PosixPath(kResultReport, home)) return "Informe de resultado";
  const auto name = ParseEntryName(dosName);
  if (!name || name->pack < 1 || name->pack > kPackCount) return {};
  const Catalogue& catalogue = BuiltInCatalogue();
  // The pack's last row stands for the report, and has no provision of its own.
  if (name->entry >= catalogue.LastRow(name->pack) && name->entry != 0) return {};
  return Squeezed(catalogue.Entry(name->pack, name->entry).text);
}

}  // namespace lexorva
