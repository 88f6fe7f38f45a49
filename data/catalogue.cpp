/*
 * Parses the catalogue text into rows grouped by pack, then answers bounds-checked lookups by pack
 * and row. One reader serves the whole parse, so its position runs on from one pack's end marker
 * to the next pack's first row, and packs must be read in ascending order. Faults in the text
 * surface as CatalogueFormatError during loading; a bad index afterwards raises RuntimeFailure.
 * Nothing after the ninth end marker is examined.
 */
#include "data/catalogue.h"

#include <string>

#include "platform/error/runtime_failure.h"

namespace lexorva {

namespace {

constexpr char kCarriageReturn = '\r';
// This byte ends the input even when more bytes follow it.
constexpr char kEndOfText = '\x1A';
constexpr std::string_view kEndMarker = "fin";

constexpr std::array<std::string_view, 12> kMonthNames = {
    "enero", "febrero", "marzo", "abril", "mayo", "junio",
    "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre",
};

[[noreturn]] void FailAt(int pack, int row, std::string_view fault) {
  throw CatalogueFormatError("catalogue resource: pack " + std::to_string(pack) + ", row " + std::to_string(row) +
                             ": " + std::string(fault));
}

class ResourceReader {
 public:
  explicit ResourceReader(std::string_view resource) : text_(resource) {}

  // Consumes one row and its line ending; the pack and row serve only to word a failure.
  ListEntry ReadRow(int pack, int row) {
    pack_ = pack;
    row_ = row;
    if (AtEnd()) Fail("missing end marker");
    if (!Take('"')) Fail("row without its quoted text");
    const std::size_t close = text_.find('"', pos_);
    const std::size_t lineEnd = text_.find(kCarriageReturn, pos_);
    // A quote beyond the line end belongs to a later row. With no line end left, npos is the
    // largest value, so the final row still passes.
    if (close == std::string_view::npos || close > lineEnd) Fail("row without the closing quote of its text");
    ListEntry entry{std::string(text_.substr(pos_, close - pos_)), 0};
    pos_ = close + 1;
    if (!Take(',')) Fail("row without its number");
    entry.pages = ReadNumber();
    // The CR may be missing only at the end of the text.
    if (!AtEnd() && !Take(kCarriageReturn)) Fail("unexpected characters after the row's number");
    // The LF is optional, so CR LF endings load too.
    Take('\n');
    return entry;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size() || text_[pos_] == kEndOfText; }

  bool Take(char expected) {
    if (pos_ < text_.size() && text_[pos_] == expected) {
      ++pos_;
      return true;
    }
    return false;
  }

  int ReadNumber() {
    int value = 0;
    int digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Stopping at the fourth digit caps the value at 999, so the int cannot overflow.
      if (++digits > 3) Fail("number of more than three digits");
      value = value * 10 + (text_[pos_++] - '0');
    }
    if (digits == 0) Fail("row without its number");
    return value;
  }

  [[noreturn]] void Fail(std::string_view fault) const { FailAt(pack_, row_, fault); }

  std::string_view text_;
  std::size_t pos_ = 0;
  int pack_ = 0;
  int row_ = 0;
};

void CheckPack(int pack) {
  if (pack < 1 || pack > kPackCount) throw RuntimeFailure("no hay pack " + std::to_string(pack));
}

}  // namespace

Catalogue LoadCatalogue(std::string_view resource) {
  Catalogue catalogue;
  ResourceReader reader(resource);
  for (int pack = 1; pack <= kPackCount; ++pack) {
    auto& rows = catalogue.packs_[pack - 1];
    for (int row = 0;; ++row) {
      // Rows 0 to 200 fill the pack, so index 201 fails before anything is read for it.
      if (row == kPackSlots) FailAt(pack, row, "more than 201 rows without an end marker");
      rows.push_back(reader.ReadRow(pack, row));
      if (rows.back().text != kEndMarker) continue;
      // A pack needs a row before its end marker: that row is its lastRow.
      if (row == 0) FailAt(pack, row, "end marker without any row before it");
      break;
    }
  }
  return catalogue;
}

const ListEntry& Catalogue::Entry(int pack, int row) const {
  CheckPack(pack);
  const auto& rows = packs_[pack - 1];
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
    throw RuntimeFailure("no hay fila " + std::to_string(row) + " en el pack " + std::to_string(pack));
  }
  return rows[row];
}

int Catalogue::LastRow(int pack) const {
  CheckPack(pack);
  // The end marker sits at size - 1, the last row just before it: four stored rows give 2.
  return static_cast<int>(packs_[pack - 1].size()) - 2;
}

std::string EntryFileName(int pack, int entry) {
  return entry == 0 ? "0" : std::to_string(entry) + "." + std::to_string(pack);
}

std::string_view MonthName(int month) {
  if (month < 1 || month > 12) throw RuntimeFailure("no hay mes " + std::to_string(month));
  return kMonthNames[month - 1];
}

}  // namespace lexorva
