// The pure parts of --download: what is asked of the service and how its
// answers are read, which answers stand for a row, the cache's index, and the
// progress line.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"
#include "programs/import/bulletin_cache.h"
#include "programs/import/bulletin_service.h"
#include "programs/import/download_progress.h"
#include "programs/import/http_client.h"
#include "programs/import/row_provision.h"
#include "programs/import/testing/built_in_catalogue.h"

namespace lexorva::tools {
namespace {

using std::chrono::seconds;

TEST(BulletinService, AsksASearchAsTheServicesQueryStringInJson) {
  EXPECT_EQ(SearchUrl("http://h/api", "numero_oficial:\"10/1995\" and rango:\"Ley Orgánica\"", 50, 0),
            "http://h/api?query=%7B%22query%22%3A%7B%22query_string%22%3A%7B%22query%22%3A%22numero_oficial%3A%5C%22"
            "10%2F1995%5C%22%20and%20rango%3A%5C%22Ley%20Org%C3%A1nica%5C%22%22%7D%7D%7D&limit=50&offset=0");
  EXPECT_EQ(DocumentUrl("http://h/api", "BOE-A-1995-25444"), "http://h/api/id/BOE-A-1995-25444");
}

TEST(BulletinService, ReadsTheHitsOfASearchAnswer) {
  const auto hits = ReadSearchAnswer(R"({"status":{"code":"200"},"data":[
      {"identificador":"BOE-A-1995-25444","rango":{"codigo":"1290","texto":"Ley Orgánica"},
       "fecha_disposicion":"19951123","numero_oficial":"10/1995","titulo":"Código Penal",
       "fecha_actualizacion":"20230428","vigencia_agotada":"N"},
      {"identificador":"BOE-A-1889-4763","rango":"Real Decreto","fecha_disposicion":"18890724",
       "vigencia_agotada":"S"},
      {"identificador":"no es un identificador; /../x"},
      "basura"]})");
  ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(hits));
  const auto& list = std::get<std::vector<ServiceHit>>(hits);
  ASSERT_EQ(list.size(), 2u) << "a hit without a bulletin identifier is left out";
  EXPECT_EQ(list[0].metadata.rank, "Ley Orgánica");
  EXPECT_EQ(list[0].metadata.number, "10/1995");
  EXPECT_EQ(list[0].updated, "20230428");
  EXPECT_FALSE(list[0].exhausted);
  EXPECT_EQ(list[1].metadata.rank, "Real Decreto");
  EXPECT_TRUE(list[1].metadata.number.empty());
  EXPECT_TRUE(list[1].exhausted);
}

TEST(BulletinService, AnAnswerOfNothingIsNoHitAndAWrongOneIsSaid) {
  for (const char* nothing : {R"({"status":{"code":"200"},"data":[]})", R"({"status":{"code":"200"}})",
                              R"({"data":""})", R"({"data":null})"}) {
    const auto hits = ReadSearchAnswer(nothing);
    ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(hits)) << nothing;
    EXPECT_TRUE(std::get<std::vector<ServiceHit>>(hits).empty()) << nothing;
  }
  for (const char* wrong : {"", "<html>", "[1,2]", R"({"data":7})", R"({"data":[)"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(wrong))) << wrong;
  }
}

TEST(BulletinService, KnowsABulletinIdentifier) {
  for (const char* good : {"BOE-A-1995-25444", "BOE-A-1978-31229", "BOE-B-2001-1"}) {
    EXPECT_TRUE(IsBulletinIdentifier(good)) << good;
  }
  for (const char* bad : {"", "BOE-A-95-1", "BOE-A-1995-", "boe-a-1995-1", "BOE-A-1995-1/../../x", "BOE-A-1995-1 ",
                          "BOE-a-1995-1", "BOE-A-1995-123456789012345"}) {
    EXPECT_FALSE(IsBulletinIdentifier(bad)) << bad;
  }
}

TEST(BulletinService, EncodesEveryByteButTheUnreservedOnes) {
  EXPECT_EQ(UrlEncoded("aZ09-_.~ /\"%&=+ñ"), "aZ09-_.~%20%2F%22%25%26%3D%2B%C3%B1");
}

ServiceHit Hit(const std::string& id, const std::string& rank, const std::string& date, const std::string& number) {
  ServiceHit hit;
  hit.metadata = {id, rank, date, number, "t"};
  return hit;
}

TEST(RowProvision, AsksByNumberAndRankThenByDay) {
  struct Case {
    RowPlace row;
    std::vector<std::string> queries;
  };
  const Case cases[] = {
      {{1, 10},
       {R"(numero_oficial:"13/1985" and rango:"Ley Orgánica")", R"(fecha_disposicion:"19851209" and rango:"Ley Orgánica")"}},
      {{4, 11}, {R"(fecha_disposicion:"19570608" and rango:"Ley")"}},  // no number
      {{1, 0}, {R"(numero_oficial:"112/1978" and rango:"Constitución")", R"(fecha_disposicion:"19781227" and rango:"Constitución")"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowQueries(RealCatalogue(), c.row), c.queries) << TextName(c.row);
  }
}

TEST(RowProvision, KeepsOnlyTheAnswersThatStandForTheRow) {
  const std::vector<ServiceHit> hits = {
      Hit("BOE-A-1985-1", "Ley Orgánica", "19851209", "13/1985"),
      Hit("BOE-A-1990-2", "Orden", "19900101", "13/1985"),         // same number, another provision
      Hit("BOE-A-1985-3", "Ley Orgánica", "19851210", "13/1985"),  // another day
      Hit("BOE-A-1985-1", "Ley Orgánica", "19851209", "13/1985"),  // given twice
      Hit("BOE-A-1985-4", "Ley Orgánica", "no es fecha", "13/1985"),
  };
  const auto candidates = RowCandidates(RealCatalogue(), {1, 10}, hits);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].metadata.identifier, "BOE-A-1985-1");
  EXPECT_EQ(RowCandidates(RealCatalogue(), {2, 88}, hits).size(), 1u) << "the same provision in another pack";
  EXPECT_TRUE(RowCandidates(RealCatalogue(), {1, 1}, hits).empty());
  const std::vector<ServiceHit> sameDay = {Hit("BOE-A-1957-1", "Ley", "19570608", ""),
                                           Hit("BOE-A-1957-2", "Ley", "19570608", "")};
  EXPECT_EQ(RowCandidates(RealCatalogue(), {4, 11}, sameDay).size(), 2u);
}

TEST(RowProvision, NamesTheRowShortly) {
  EXPECT_EQ(RowLabel(RealCatalogue(), {1, 10}), "LO 13/1985 Código Penal Militar");
  EXPECT_EQ(RowLabel(RealCatalogue(), {4, 11}), "Ley Ley del Registro Civil");
}

TEST(DownloadProgress, ShowsWhereItIsWithABarAndTheTimeLeft) {
  EXPECT_EQ(ProgressLine(0, 4, "LO 13/1985 Código Penal Militar", seconds(0), 80),
            "Descargando 1/4 · LO 13/1985 Código Penal Militar… [░░░░░░░░░░░░░░░░░░░░]");
  EXPECT_EQ(ProgressLine(2, 4, "LO 13/1985 Código Penal Militar", seconds(30), 80),
            "Descargando 3/4 · LO 13/1985 Código Penal M… [██████████░░░░░░░░░░] quedan 30 s")
      << "79 columns: the label is cut, never a character in two";
  EXPECT_EQ(ProgressLine(2, 4, "Código", seconds(30), 59), "Descargando 3/4 · Códi… [██████████░░░░░░░░░░] quedan 30 s");
}

TEST(DownloadProgress, TellsTheTimeLeftInSecondsMinutesOrHours) {
  EXPECT_EQ(TimeLeft(0, 10, seconds(5)), "");
  EXPECT_EQ(TimeLeft(10, 10, seconds(5)), "");
  EXPECT_EQ(TimeLeft(1, 10, seconds(5)), "quedan 45 s");
  EXPECT_EQ(TimeLeft(1, 571, seconds(1)), "quedan 9 min 30 s");
  EXPECT_EQ(TimeLeft(1, 571, seconds(10)), "quedan 1 h 35 min");
}

TEST(DownloadProgress, OnAPipeWritesOneLineAProvision) {
  std::ostringstream pipe, terminal;
  DownloadProgress onPipe(pipe, false, 80, 2);
  onPipe.Begin(0, "LO 13/1985");
  onPipe.Outcome("10.1: escrito");
  onPipe.End();
  EXPECT_EQ(pipe.str(), "10.1: escrito\n");
  DownloadProgress onTerminal(terminal, true, 80, 2);
  onTerminal.Begin(0, "LO 13/1985");
  onTerminal.Outcome("10.1: escrito");
  onTerminal.End();
  EXPECT_EQ(terminal.str(), "\rDescargando 1/2 · LO 13/1985… [░░░░░░░░░░░░░░░░░░░░]\x1b[K\r\x1b[K");
}

TEST(BulletinCache, KeepsItsIndexFromOneRunToTheNext) {
  testing::TempFolder folder;
  const std::filesystem::path cacheFolder = folder.Path("cache/lexorva/boletin");
  {
    BulletinCache cache(cacheFolder);
    ASSERT_EQ(cache.Open(), std::nullopt);
    cache.RememberIdentifier("10.1", "BOE-A-1985-1");
    cache.RememberUpdated("BOE-A-1985-1", "20200101");
    folder.Write("10.1", "imported");
    cache.RememberText(folder.Path("10.1"));
    ASSERT_TRUE(cache.Save().Ok());
  }
  BulletinCache cache(cacheFolder);
  ASSERT_EQ(cache.Open(), std::nullopt);
  EXPECT_EQ(cache.IdentifierOf("10.1"), "BOE-A-1985-1");
  EXPECT_EQ(cache.IdentifierOf("88.2"), std::nullopt);
  EXPECT_EQ(cache.UpdatedOf("BOE-A-1985-1"), "20200101");
  EXPECT_TRUE(cache.IsImportedText(folder.Path("10.1")));
  folder.Write("10.1", "edited by hand");
  EXPECT_FALSE(cache.IsImportedText(folder.Path("10.1"))) << "a text changed since the import is the user's";
  EXPECT_FALSE(cache.IsImportedText(folder.Path("1.1")));
}

TEST(BulletinCache, AnIndexThatDoesNotReadStartsAnew) {
  testing::TempFolder folder;
  for (const char* index : {"", "{", "[]", R"({"identificadores":{"10.1":7},"textos":{"x":["a",1]}})",
                            R"({"identificadores":{"10.1":"../../../etc/passwd"}})"}) {
    folder.Write("indice.json", index);
    BulletinCache cache(folder.Path());
    EXPECT_EQ(cache.Open(), std::nullopt) << index;
    EXPECT_EQ(cache.IdentifierOf("10.1"), std::nullopt) << index;
  }
  folder.Write("fichero", "x");
  EXPECT_NE(BulletinCache(folder.Path("fichero/boletin")).Open(), std::nullopt) << "a folder that cannot be made";
}

}  // namespace
}  // namespace lexorva::tools
