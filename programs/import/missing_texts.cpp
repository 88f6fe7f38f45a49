/*
 * Tells real library texts from missing and demo ones by rebuilding a row's demo prose and
 * comparing it with the file on disk. StateOfText makes the comparison, IsDemoText reaches it from
 * a file name, and ListMissingTexts runs it over the provision rows to print those still to be
 * brought. Nothing is kept between calls, so an answer reflects the folder as it stands when
 * asked.
 */
#include "programs/import/missing_texts.h"

#include <cstdint>
#include <ostream>

#include "data/catalogue_row.h"
#include "demo/demo_notice.h"
#include "demo/library_text.h"
#include "platform/system/ordinary_file.h"
#include "platform/vga/cp850.h"
#include "programs/import/catalogue_match.h"
#include "programs/import/text_import.h"

namespace lexorva {

TextState StateOfText(const Catalogue& catalogue, const std::filesystem::path& library, int pack, int row) {
  const std::filesystem::path path = library / EntryFileName(pack, row);
  std::error_code error;
  // The error is swallowed rather than thrown: a directory under that name, or a path whose status
  // cannot be read, counts as missing too.
  if (!std::filesystem::is_regular_file(path, error)) return TextState::kMissing;
  // A library written before the demo texts carried their notice holds the
  // prose alone: that is demo text too.
  const std::string prose = ProvisionProse(catalogue.Entry(pack == 0 ? 1 : pack, row), pack, row);
  const std::string_view notice = DemoNoticeBytes();
  // A larger file is no demo text: refused before it is read.
  const WholeFile file = ReadOrdinaryFile(path, notice.size() + prose.size());
  // A file that is there but cannot be read counts as real, so that it is not taken for a demo
  // text to replace.
  if (!file.error.Ok()) return TextState::kReal;
  std::string_view bytes = file.bytes;
  // With a notice of 100 bytes and prose of 900, a file of 900 or 1000 bytes goes on to be
  // compared and one of 950 is already real.
  if (bytes.size() != prose.size() && bytes.size() != notice.size() + prose.size()) return TextState::kReal;
  if (bytes.size() != prose.size()) {
    if (!bytes.starts_with(notice)) return TextState::kReal;
    bytes.remove_prefix(notice.size());
  }
  return bytes == prose ? TextState::kDemo : TextState::kReal;
}

bool IsDemoText(const Catalogue& catalogue, const std::filesystem::path& library, const std::string& name) {
  const std::optional<EntryPlace> place = ReadEntryFileName(name);
  return place && StateOfText(catalogue, library, place->pack, place->row) == TextState::kDemo;
}

void ListMissingTexts(const Catalogue& catalogue, const std::filesystem::path& library, std::ostream& out) {
  std::size_t missing = 0, demo = 0;
  int listedPack = -1;
  for (const RowPlace& place : ProvisionRows(catalogue)) {
    if (place.row == 0 && place.pack != 1) continue;  // the shared text, listed once
    const int textPack = place.row == 0 ? 0 : place.pack;
    const TextState state = StateOfText(catalogue, library, textPack, place.row);
    if (state == TextState::kReal) continue;
    // The heading waits for the first row that needs it, so a pack with nothing to bring prints
    // none. The start value is -1 because 0 stands for the shared text.
    if (textPack != listedPack) {
      out << (textPack == 0 ? std::string("Texto común a todos los packs") : "Pack " + std::to_string(textPack))
          << "\n";
      listedPack = textPack;
    }
    std::string name = TextName(place);
    // The max keeps resize from cutting a name longer than seven characters; "12.2" gains three
    // spaces.
    name.resize(std::max<std::size_t>(name.size(), 7), ' ');
    out << "  " << name << Cp850TextToUtf8(catalogue.Entry(place.pack, place.row).text) << "  "
        << (state == TextState::kMissing ? "falta" : "de demostración") << "\n";
    (state == TextState::kMissing ? missing : demo) += 1;
  }
  out << SpanishNumber(missing + demo) << (missing + demo == 1 ? " texto" : " textos") << " por traer: "
      << SpanishNumber(missing) << (missing == 1 ? " falta" : " faltan") << " y " << SpanishNumber(demo)
      << (demo == 1 ? " es de demostración" : " son de demostración") << "\n";
}

}  // namespace lexorva
