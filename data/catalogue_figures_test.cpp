// The built-in catalogue against the figures the program relies on: rows per
// pack, the rows it treats specially, and the rows the searches are known to find.

#include <gtest/gtest.h>

#include <map>

#include "data/catalogue.h"
#include "platform/vga/cp850.h"

namespace lexorva {
namespace {

const Catalogue& BuiltIn() {
  static const Catalogue catalogue = LoadCatalogue(EmbeddedCatalogueResource());
  return catalogue;
}

const std::string kConstitution = cp850("27/12/78  Constitución                               CONSTITUCION     112/78").str();
const std::string kListadoRow = "******************* LISTADO CON RESULTADOS DE BUSQUEDA *********************";
const std::string kInformeRow = "******************* INFORME CON RESULTADO DE BUSQUEDA **********************";

TEST(BuiltInCatalogue, FiguresOfEveryPack) {
  struct Figures {
    int pack, lastRow, listPages, constitutionPages, resultsPages;
    const std::string* resultsRow;
  };
  const Figures figures[] = {
      {1, 76, 6, 33, 0, &kListadoRow}, {2, 91, 8, 33, 1, &kInformeRow}, {3, 87, 7, 34, 1, &kInformeRow},
      {4, 108, 9, 34, 1, &kInformeRow}, {5, 81, 7, 34, 1, &kInformeRow}, {6, 75, 6, 34, 1, &kInformeRow},
      {7, 93, 8, 34, 1, &kInformeRow}, {8, 11, 1, 0, 1, nullptr},        {9, 20, 2, 34, 1, &kInformeRow},
  };
  int rows = 0;
  for (const Figures& f : figures) {
    const Catalogue& c = BuiltIn();
    SCOPED_TRACE("pack " + std::to_string(f.pack));
    EXPECT_EQ(c.LastRow(f.pack), f.lastRow);
    EXPECT_EQ(c.LastRow(f.pack) / 13 + 1, f.listPages);
    EXPECT_EQ(c.Entry(f.pack, f.lastRow + 1).text, "fin");
    EXPECT_EQ(c.Entry(f.pack, f.lastRow + 1).pages, 1);
    EXPECT_EQ(c.Entry(f.pack, f.lastRow).pages, f.resultsPages);
    if (f.resultsRow) {
      EXPECT_EQ(c.Entry(f.pack, f.lastRow).text, *f.resultsRow);
    }
    if (f.constitutionPages) {
      EXPECT_EQ(c.Entry(f.pack, 0).text, kConstitution);
      EXPECT_EQ(c.Entry(f.pack, 0).pages, f.constitutionPages);
    }
    rows += f.lastRow + 1;
  }
  EXPECT_EQ(rows, 651);
}

TEST(BuiltInCatalogue, TellingRowsVerbatim) {
  struct Row {
    int pack, row;
    std::string text;
    int pages;
  };
  const Row rows[] = {
      {1, 1, cp850("28/12/78  RROO de las FAS (tres ejércitos)           LEY               85/78").str(), 20},
      {1, 2, cp850("30/06/80  Referente al art.205 de las RROO           ORDEN             21/80").str(), 1},
      {9, 1, cp850("03/2/1881 Ley de Enjuiciamiento Civil (actualizada)  LEY                1882").str(), 244},
      {9, 3, cp850("22/5/1888 Código Civil (actualizado e índice)                           1888").str(), 159},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BuiltIn().Entry(r.pack, r.row).text, r.text) << "pack " << r.pack << " row " << r.row;
    EXPECT_EQ(BuiltIn().Entry(r.pack, r.row).pages, r.pages) << "pack " << r.pack << " row " << r.row;
  }
}

TEST(BuiltInCatalogue, Pack8IsAFramedNoticeWithoutAResultsRow) {
  std::string notice;
  for (int row = 0; row <= 11; ++row) {
    const ListEntry& entry = BuiltIn().Entry(8, row);
    EXPECT_EQ(entry.pages, 1);
    notice += entry.text + "\n";
  }
  EXPECT_EQ(BuiltIn().Entry(8, 0).text.front(), '\xDA') << "the notice starts with its frame";
  EXPECT_EQ(BuiltIn().Entry(8, 11).text.back(), '\xD9');
  for (const char* text : {"PACK Nº8 en fase avanzada de elaboración",
                           "DISPOSICIONES AMBITO GENERAL APARECIDAS ENTRE 1996 Y 98",
                           "(no contiene textos de los ya incluidos en otros packs)"}) {
    EXPECT_NE(notice.find(Utf8ToCp850(text).bytes), std::string::npos) << text;
  }
  EXPECT_EQ(notice.find("BUSQUEDA"), std::string::npos);
}

TEST(BuiltInCatalogue, EveryRowIs76CharactersWithPagesUpTo244) {
  int largest = 0, largestPack = 0, largestRow = 0;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    for (int row = 0; row <= BuiltIn().LastRow(pack); ++row) {
      const ListEntry& entry = BuiltIn().Entry(pack, row);
      EXPECT_EQ(entry.text.size(), 76u) << "pack " << pack << " row " << row;
      EXPECT_GE(entry.pages, 0);
      if (entry.pages > largest) std::tie(largest, largestPack, largestRow) = std::tie(entry.pages, pack, row);
    }
  }
  EXPECT_EQ(largest, 244);
  EXPECT_EQ(largestPack, 9);
  EXPECT_EQ(largestRow, 1);
}

// Upper case with the accents of the vowels removed, as the catalogue search folds.
std::string Folded(const std::string& text) {
  static const std::map<unsigned char, char> kPlain = {
      {160, 'A'}, {181, 'A'}, {130, 'E'}, {144, 'E'}, {161, 'I'}, {214, 'I'},
      {162, 'O'}, {224, 'O'}, {163, 'U'}, {233, 'U'}, {129, 'U'}, {154, 'U'},
  };
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const auto plain = kPlain.find(byte);
    if (plain != kPlain.end()) {
      out += plain->second;
    } else {
      out += byte < 128 ? static_cast<char>(std::toupper(byte)) : c;
    }
  }
  return out;
}

std::vector<int> RowsContaining(int pack, const std::string& folded, int limit) {
  std::vector<int> rows;
  for (int row = 0; row <= BuiltIn().LastRow(pack) && static_cast<int>(rows.size()) < limit; ++row) {
    if (Folded(BuiltIn().Entry(pack, row).text).find(folded) != std::string::npos) rows.push_back(row);
  }
  return rows;
}

TEST(BuiltInCatalogue, RowsTheSearchesAreKnownToFind) {
  EXPECT_EQ(RowsContaining(1, "MIL", 5), (std::vector<int>{10, 11, 12, 13, 15}));
  EXPECT_NE(BuiltIn().Entry(1, 10).text.find(cp850("Código Penal Militar").view()), std::string::npos);
  EXPECT_EQ(RowsContaining(1, "JURISDICCION", 1), std::vector<int>{12});
  for (int pack = 1; pack <= kPackCount; ++pack) {
    const int lastRow = BuiltIn().LastRow(pack);
    const std::vector<int> expected = pack == 8 ? std::vector<int>{} : std::vector<int>{lastRow};
    EXPECT_EQ(RowsContaining(pack, "BUSQUEDA", 5), expected) << "pack " << pack;
  }
}

}  // namespace
}  // namespace lexorva
