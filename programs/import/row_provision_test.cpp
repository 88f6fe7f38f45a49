// Which of the service's answers stand for a catalogue row, and how it is asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/bulletin_service.h"
#include "programs/import/row_provision.h"
#include "programs/import/testing/built_in_catalogue.h"

namespace lexorva {
namespace {

// The list fills identifier, rank, date, number and title in that order. The title is a bare "t",
// so a hit made here can match a row only by rank, day and number, and the scope keeps its
// default, which the first test of RowCandidates shows is accepted.
ServiceHit Hit(const std::string& id, const std::string& rank, const std::string& date, const std::string& number) {
  ServiceHit hit;
  hit.metadata = {id, rank, date, number, "t"};
  return hit;
}

TEST(RowProvision, AsksByNumberThenByDayThenByTheWordsOfItsTitle) {
  struct Case {
    RowPlace row;
    std::optional<std::string> number, day, title;
  };
  // Expected clauses for each form, with nullopt where the row lacks what the form asks by. Row
  // {1, 10} has number, day and rank, so it fills the three; {4, 11} has no number, so that form
  // gives nothing rather than a looser clause; {9, 3} has no rank either, and its clauses then
  // keep only the scope.
  const Case cases[] = {
      {{1, 10},
       R"((numero_oficial:"13/1985" AND rango@codigo:1290 AND ambito@codigo:1))",
       R"((fecha_disposicion:19851209 AND rango@codigo:1290 AND ambito@codigo:1))",
       R"((titulo:(Código AND Penal AND Militar) AND rango@codigo:1290 AND ambito@codigo:1))"},
      {{4, 11}, std::nullopt, R"((fecha_disposicion:19570608 AND rango@codigo:1300 AND ambito@codigo:1))",
       R"((titulo:(Ley AND Registro AND Civil) AND rango@codigo:1300 AND ambito@codigo:1))"},  // no number
      {{9, 3}, std::nullopt, R"((fecha_disposicion:18880522 AND ambito@codigo:1))",
       R"((titulo:(Código AND Civil) AND ambito@codigo:1))"},  // no rank: asked without one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowClause(RealCatalogue(), c.row, SearchForm::kNumber), c.number) << TextName(c.row);
    EXPECT_EQ(RowClause(RealCatalogue(), c.row, SearchForm::kDay), c.day) << TextName(c.row);
    EXPECT_EQ(RowClause(RealCatalogue(), c.row, SearchForm::kTitle), c.title) << TextName(c.row);
  }
}

// Leaves the number empty, so that title, rank, year and scope are what can decide.
ServiceHit TitledHit(const std::string& id, const std::string& rank, const std::string& date, const std::string& title,
                     const std::string& scope = "1") {
  ServiceHit hit;
  hit.metadata = {id, rank, date, "", title};
  hit.scope = scope;
  return hit;
}

TEST(RowProvision, TakesATitleOnlyOfStateLawOfTheRowsYearsHoldingEveryWord) {
  const ServiceHit code = TitledHit("BOE-A-1889-4763", "Real Decreto", "18890724",
                                    "Real Decreto de 24 de julio de 1889 por el que se publica el Código Civil.");
  const std::vector<ServiceHit> hits = {
      code,
      TitledHit("BOE-A-2015-1", "Ley", "20150702", "Ley 15/2015, de 2 de julio, que reforma el Código Civil."),
      TitledHit("BOE-A-1889-2", "Ley", "18890501", "Ley de 1889 del código penal civil", "2"),  // a region's
      TitledHit("BOE-A-1888-3", "Ley", "18880511", "Ley de bases del Código"),               // lacks a word
  };
  // One of the four is left. The decree of 1889 passes though the row's own day is 22 May 1888, so
  // the day need not agree; the law of 2015 falls by its year, the next by its scope "2", and the
  // last because its title lacks "Civil".
  const auto candidates = TitleCandidates(RealCatalogue(), {9, 3}, hits);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].metadata.identifier, "BOE-A-1889-4763");
  EXPECT_EQ(SubjectWords(RealCatalogue(), {9, 3}), (std::vector<std::string>{"Código", "Civil"}));
  EXPECT_TRUE(TitleCandidates(RealCatalogue(), {2, 81}, {TitledHit("BOE-A-1889-9", "Ley", "18890724", "Código Civil")})
                  .empty())
      << "the row's rank is Real Decreto";
  // Year and scope do not count here, only the words: three of the four titles hold both. One of
  // them writes "código" and "civil" in lower case, so the comparison ignores case.
  EXPECT_EQ(NearHits(RealCatalogue(), {9, 3}, hits).size(), 3u) << "every title with both words, a region's too";
}

TEST(RowProvision, KeepsOnlyTheAnswersThatStandForTheRow) {
  const std::vector<ServiceHit> hits = {
      Hit("BOE-A-1985-1", "Ley Orgánica", "19851209", "13/1985"),
      Hit("BOE-A-1990-2", "Orden", "19900101", "13/1985"),         // same number, another provision
      Hit("BOE-A-1985-3", "Ley Orgánica", "19851210", "13/1985"),  // another day
      Hit("BOE-A-1985-1", "Ley Orgánica", "19851209", "13/1985"),  // given twice
      Hit("BOE-A-1985-4", "Ley Orgánica", "no es fecha", "13/1985"),
  };
  // Five hits leave one: the repeated identifier is merged, and a date that cannot be read drops
  // its hit without failing the others.
  const auto candidates = RowCandidates(RealCatalogue(), {1, 10}, hits);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].metadata.identifier, "BOE-A-1985-1");
  EXPECT_EQ(RowCandidates(RealCatalogue(), {2, 88}, hits).size(), 1u) << "the same provision in another pack";
  EXPECT_TRUE(RowCandidates(RealCatalogue(), {1, 1}, hits).empty());
  // The row has no number, so two laws of its rank and day are equally good; both come back and
  // neither is picked.
  const std::vector<ServiceHit> sameDay = {Hit("BOE-A-1957-1", "Ley", "19570608", ""),
                                           Hit("BOE-A-1957-2", "Ley", "19570608", "")};
  EXPECT_EQ(RowCandidates(RealCatalogue(), {4, 11}, sameDay).size(), 2u);
  ServiceHit regional = Hit("BOE-A-1985-9", "Ley Orgánica", "19851209", "13/1985");
  regional.scope.assign(1, '2');  // not = "2": GCC 12 at -O3 warns of an overlapping copy there
  EXPECT_TRUE(RowCandidates(RealCatalogue(), {1, 1}, {regional}).empty()) << "a region's law of the same number";
  EXPECT_EQ(RowCandidates(RealCatalogue(), {1, 52}, {Hit("BOE-A-1950-1", "Acuerdo Internacional", "19501104", "")}).size(),
            1u)
      << "a convention is consolidated as an international agreement";
}

TEST(RowProvision, NamesTheRowShortly) {
  EXPECT_EQ(RowLabel(RealCatalogue(), {1, 10}), "LO 13/1985 Código Penal Militar");
  // Without a number the rank is followed directly by the title, which here begins with "Ley"
  // itself; the doubled word is expected.
  EXPECT_EQ(RowLabel(RealCatalogue(), {4, 11}), "Ley Ley del Registro Civil");
}

}  // namespace
}  // namespace lexorva
