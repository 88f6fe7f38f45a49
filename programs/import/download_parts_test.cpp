// The pure parts of --download: what is asked of the service and how its
// answers are read, which answers stand for a row, the cache's index, and the
// progress line.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include <fstream>

#include "download/bulletin_cache.h"
#include "download/bulletin_service.h"
#include "download/download_progress.h"
#include "download/http_client.h"
#include "programs/import/download_command.h"
#include "programs/import/row_provision.h"
#include "programs/import/testing/built_in_catalogue.h"
#include "tests/support/temp_folder.h"

namespace lexorva {
namespace {

using std::chrono::seconds;

TEST(BulletinService, AsksASearchAsTheServicesQueryStringInJson) {
  // The clause is wrapped twice, and the order matters: JSON first turns its quote into \", then
  // percent-encoding turns that into %5C%22. The limit and the offset follow as plain parameters,
  // outside the JSON.
  EXPECT_EQ(SearchUrl("http://h/api", "numero_oficial:\"10/1995\" AND rango@codigo:1290", 100, 200),
            "http://h/api?query=%7B%22query%22%3A%7B%22query_string%22%3A%7B%22query%22%3A%22numero_oficial%3A%5C%22"
            "10%2F1995%5C%22%20AND%20rango%40codigo%3A1290%22%7D%7D%7D&limit=100&offset=200");
  EXPECT_EQ(DocumentUrl("http://h/api", "BOE-A-1995-25444"), "http://h/api/id/BOE-A-1995-25444");
}

TEST(BulletinService, WritesOnlyTheServicesFieldsWithRanksByTheirCode) {
  struct Case {
    std::string clause, expected;
  };
  // A rank of nullopt drops the rango term instead of asking for an empty one, while the scope
  // term stays. Title words stand unquoted, so a colon, a parenthesis or a backslash in them is
  // escaped, or it would be read as query syntax; inside a quoted value the quote and the
  // backslash are what needs it. The identifier clause carries neither rank nor scope.
  const Case cases[] = {
      {NumberClause("10/1995", 1290), R"((numero_oficial:"10/1995" AND rango@codigo:1290 AND ambito@codigo:1))"},
      {NumberClause("112/1978", std::nullopt), R"((numero_oficial:"112/1978" AND ambito@codigo:1))"},
      {DayClause(19570608, 1300), R"((fecha_disposicion:19570608 AND rango@codigo:1300 AND ambito@codigo:1))"},
      {TitleClause({"Código", "Civil"}, std::nullopt), R"((titulo:(Código AND Civil) AND ambito@codigo:1))"},
      {TitleClause({"a:b", "(x)", "c\\d"}, 1340),
       R"((titulo:(a\:b AND \(x\) AND c\\d) AND rango@codigo:1340 AND ambito@codigo:1))"},
      {IdentifierClause("BOE-A-1995-25444"), R"(identificador:"BOE-A-1995-25444")"},
      {QuotedValue(R"(say "no" \ here)"), R"("say \"no\" \\ here")"},
      {AnyOf({"(a:1)", "(b:2)", "(c:3)"}), "(a:1) OR (b:2) OR (c:3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.clause, c.expected);
}

TEST(BulletinService, KnowsTheCodesOfTheCataloguesRanks) {
  // A rank with no code gives nullopt, which the clause builders take as "no rank term": the
  // search gets wider, where a made-up code would find nothing.
  const std::pair<const char*, std::optional<int>> ranks[] = {
      {"CONSTITUCION", 1070}, {"LEYORGANICA", 1290}, {"LEY", 1300}, {"REALDECRETOLEGISLATIVO", 1310},
      {"REALDECRETOLEY", 1320}, {"REALDECRETO", 1340}, {"ORDEN", 1350}, {"DECRETO", 1510},
      {"ACUERDO", 1020}, {"CONVENIO", std::nullopt}, {"TRATADO", std::nullopt}, {"REGLAMENTOCGPJ", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [rank, code] : ranks) EXPECT_EQ(RankCode(rank), code) << rank;
}

TEST(BulletinService, TellsARefusedQueryFromAFaultThatMayPass) {
  // Error bodies as the service sends them: XML, even when JSON was asked for.
  const std::string refused =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n  <status>\n    <code>500</code>\n"
      "    <text>Server error - Code: 101</text>\n  </status>\n  <data/>\n</response>\n";
  // The text is taken from inside the status element, so a gateway's HTML page, which has none,
  // gives an empty string.
  EXPECT_EQ(ErrorTextOf(refused), "Server error - Code: 101");
  EXPECT_EQ(ErrorTextOf("<html>502 Bad Gateway</html>"), "");
  // This body is cut off before its closing tags and is still read. The line break is dropped
  // without a space in its place, which joins the two words.
  EXPECT_EQ(ErrorTextOf("<response><status><code>400</code><text>El parámetro\nquery</text>"), "El parámetroquery");
  struct Case {
    long status;
    const char* said;
    bool refused;
  };
  // The status alone does not settle it. A 500 counts as a refused query with code 101 or 109 in
  // its text, but not with code 5 or with no text; 400 and 414 count even when the text is empty;
  // 503, 429 and 404 do not, whatever the 404 says.
  const Case cases[] = {{500, "Server error - Code: 101", true}, {500, "Server error - Code: 109", true},
                        {400, "", true}, {414, "", true}, {500, "", false}, {500, "Server error - Code: 5", false},
                        {503, "", false}, {429, "", false}, {404, "La información solicitada no existe", false}};
  for (const Case& c : cases) EXPECT_EQ(IsRefusedQuery(c.status, c.said), c.refused) << c.status << " " << c.said;
}

TEST(BulletinService, ReadsTheHitsOfASearchAnswer) {
  // The two good hits differ in form on purpose: the first gives its rank as an object with code
  // and text, the second as a plain string and without a number. The last two entries, a malformed
  // identifier and a bare string, must be skipped without spoiling the rest.
  const auto hits = ReadSearchAnswer(R"({"status":{"code":"200"},"data":[
      {"identificador":"BOE-A-1995-25444","rango":{"codigo":"1290","texto":"Ley Orgánica"},
       "fecha_disposicion":"19951123","numero_oficial":"10/1995","titulo":"Código Penal",
       "fecha_actualizacion":"20230428","vigencia_agotada":"N"},
      {"identificador":"BOE-A-1889-4763","rango":"Real Decreto","fecha_disposicion":"18890724",
       "vigencia_agotada":"S"},
      {"identificador":"no es un identificador; /../x"},
      "basura"]})");
  // An ASSERT, because std::get on the other alternative would throw instead of reporting a failed
  // check.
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
  // A search that finds nothing may come with an empty array, an empty string, null or no data at
  // all, and also without a status. These must not be taken for faults.
  for (const char* nothing : {R"({"status":{"code":"200"},"data":[]})", R"({"status":{"code":"200"}})",
                              R"({"data":""})", R"({"data":null})"}) {
    const auto hits = ReadSearchAnswer(nothing);
    ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(hits)) << nothing;
    EXPECT_TRUE(std::get<std::vector<ServiceHit>>(hits).empty()) << nothing;
  }
  // The last answer has the same empty data as a good one above; its status code of 500 is what
  // makes it wrong, so the status has to be looked at before the data.
  for (const char* wrong : {"", "<html>", "[1,2]", R"({"data":7})", R"({"data":[)",
                            R"({"status":{"code":"500","text":"Server error"},"data":""})"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(wrong))) << wrong;
  }
  // With a single object in place of the array the list must still hold one hit. The scope kept is
  // the code "1", not its text, and it is what tells state law from a region's.
  const auto one = ReadSearchAnswer(
      R"({"status":{"code":"200"},"data":{"identificador":"BOE-A-1978-31229","ambito":{"codigo":"1","texto":"Estatal"}}})");
  ASSERT_TRUE(std::holds_alternative<std::vector<ServiceHit>>(one)) << "one hit may come as an object";
  ASSERT_EQ(std::get<std::vector<ServiceHit>>(one).size(), 1u);
  EXPECT_EQ(std::get<std::vector<ServiceHit>>(one)[0].scope, "1");
}

TEST(BulletinService, KnowsABulletinIdentifier) {
  for (const char* good : {"BOE-A-1995-25444", "BOE-A-1978-31229", "BOE-B-2001-1"}) {
    EXPECT_TRUE(IsBulletinIdentifier(good)) << good;
  }
  // DocumentUrl puts the identifier into the path of the request, so a slash, a dot or a trailing
  // space must not get through. The year needs four digits, the letters must be capitals, and a
  // number of fifteen digits is too long.
  for (const char* bad : {"", "BOE-A-95-1", "BOE-A-1995-", "boe-a-1995-1", "BOE-A-1995-1/../../x", "BOE-A-1995-1 ",
                          "BOE-a-1995-1", "BOE-A-1995-123456789012345"}) {
    EXPECT_FALSE(IsBulletinIdentifier(bad)) << bad;
  }
}

TEST(BulletinService, EncodesEveryByteButTheUnreservedOnes) {
  // Encoding goes byte by byte, so ñ, two bytes in UTF-8, becomes %C3%B1. A space becomes %20 and
  // not a plus sign, and a real plus is encoded as %2B.
  EXPECT_EQ(UrlEncoded("aZ09-_.~ /\"%&=+ñ"), "aZ09-_.~%20%2F%22%25%26%3D%2B%C3%B1");
}

// Builds a hit for the checks by number and day: the title is a filler and the scope keeps its
// default, which RowCandidates accepts.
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
  // Row 1.10 has number, day and rank, so all three forms can be asked. Row 4.11 has no number, so
  // that form yields nullopt and the day is the first usable question. Row 9.3 has no rank either,
  // and its clauses leave the rango term out. Linking words are not asked for: "Ley del Registro
  // Civil" becomes Ley, Registro and Civil.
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

// The counterpart of Hit for title searches: the number is left empty, so a match can rest on
// title, rank, date and scope alone, and the scope is the state's unless a test says otherwise.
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
  // The row is dated 22 May 1888, yet the hit of 24 July 1889 must be taken: a title match allows
  // a neighbouring year, not just the day. The law of 2015 has both words but is far too late.
  const std::vector<ServiceHit> hits = {
      code,
      TitledHit("BOE-A-2015-1", "Ley", "20150702", "Ley 15/2015, de 2 de julio, que reforma el Código Civil."),
      TitledHit("BOE-A-1889-2", "Ley", "18890501", "Ley de 1889 del código penal civil", "2"),  // a region's
      TitledHit("BOE-A-1888-3", "Ley", "18880511", "Ley de bases del Código"),               // lacks a word
  };
  const auto candidates = TitleCandidates(RealCatalogue(), {9, 3}, hits);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].metadata.identifier, "BOE-A-1889-4763");
  EXPECT_EQ(SubjectWords(RealCatalogue(), {9, 3}), (std::vector<std::string>{"Código", "Civil"}));
  // The words and the year would do here; the rank alone rules the hit out. Row 9.3 has no rank,
  // so it could not show this.
  EXPECT_TRUE(TitleCandidates(RealCatalogue(), {2, 81}, {TitledHit("BOE-A-1889-9", "Ley", "18890724", "Código Civil")})
                  .empty())
      << "the row's rank is Real Decreto";
  // NearHits looks at the words and not at year or scope, so of the four hits just the one without
  // "Civil" is missing. The region's title has "código" in small letters and still counts.
  EXPECT_EQ(NearHits(RealCatalogue(), {9, 3}, hits).size(), 3u) << "every title with both words, a region's too";
}

TEST(RowProvision, KeepsOnlyTheAnswersThatStandForTheRow) {
  // Each wrong hit fails in one respect or two while keeping the number 13/1985, so the number by
  // itself must not be enough. An unreadable date drops its hit instead of matching loosely, and
  // the repeated identifier must not look like two candidates.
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
  // Without a number, two laws of the same rank and day cannot be told apart. Both are returned,
  // so that the caller sees the doubt instead of getting the first one.
  const std::vector<ServiceHit> sameDay = {Hit("BOE-A-1957-1", "Ley", "19570608", ""),
                                           Hit("BOE-A-1957-2", "Ley", "19570608", "")};
  EXPECT_EQ(RowCandidates(RealCatalogue(), {4, 11}, sameDay).size(), 2u);
  ServiceHit regional = Hit("BOE-A-1985-9", "Ley Orgánica", "19851209", "13/1985");
  regional.scope = "2";
  EXPECT_TRUE(RowCandidates(RealCatalogue(), {1, 1}, {regional}).empty()) << "a region's law of the same number";
  EXPECT_EQ(RowCandidates(RealCatalogue(), {1, 52}, {Hit("BOE-A-1950-1", "Acuerdo Internacional", "19501104", "")}).size(),
            1u)
      << "a convention is consolidated as an international agreement";
}

TEST(RowProvision, NamesTheRowShortly) {
  EXPECT_EQ(RowLabel(RealCatalogue(), {1, 10}), "LO 13/1985 Código Penal Militar");
  // With no number the rank stands right before the title, which here begins with the same word;
  // the doubling is expected.
  EXPECT_EQ(RowLabel(RealCatalogue(), {4, 11}), "Ley Ley del Registro Civil");
}

TEST(DownloadProgress, ShowsWhereItIsWithABarAndTheTimeLeft) {
  // The index counts from 0 but is shown from 1. With nothing finished there is no pace to reckon
  // from, so the line ends at the bar.
  EXPECT_EQ(ProgressLine(0, 4, "LO 13/1985 Código Penal Militar", seconds(0), 80),
            "Descargando 1/4 · LO 13/1985 Código Penal Militar… [░░░░░░░░░░░░░░░░░░░░]");
  // Two of four done fill 10 of the 20 cells, and 30 seconds for two leave 30 for the other two.
  // The line stays one column short of the 80, since a full line may wrap and the next carriage
  // return would then not reach its start.
  EXPECT_EQ(ProgressLine(2, 4, "LO 13/1985 Código Penal Militar", seconds(30), 80),
            "Descargando 3/4 · LO 13/1985 Código Penal M… [██████████░░░░░░░░░░] quedan 30 s")
      << "79 columns: the label is cut, never a character in two";
  // At 59 columns the same rule leaves 58: the bar, the count and the time keep their room, and
  // the label gives way down to four letters and the ellipsis.
  EXPECT_EQ(ProgressLine(2, 4, "Código", seconds(30), 59), "Descargando 3/4 · Códi… [██████████░░░░░░░░░░] quedan 30 s");
}

TEST(DownloadProgress, TellsTheTimeLeftInSecondsMinutesOrHours) {
  EXPECT_EQ(TimeLeft(0, 10, seconds(5)), "");
  EXPECT_EQ(TimeLeft(10, 10, seconds(5)), "");
  // The time left is the mean per finished row times the rows to go: 5 s × 9 is 45 s, 1 s × 570 is
  // 9 min 30 s, and 10 s × 570 is 5700 s, or 1 h 35 min, where the seconds are no longer told.
  EXPECT_EQ(TimeLeft(1, 10, seconds(5)), "quedan 45 s");
  EXPECT_EQ(TimeLeft(1, 571, seconds(1)), "quedan 9 min 30 s");
  EXPECT_EQ(TimeLeft(1, 571, seconds(10)), "quedan 1 h 35 min");
}

TEST(DownloadProgress, OnAPipeWritesOneLineAProvision) {
  std::ostringstream pipe, terminal;
  // On a pipe Begin and End leave no trace and the outcome is the one line written, so a log holds
  // no control sequences.
  DownloadProgress onPipe(pipe, false, 80, 2);
  onPipe.Begin(0, "LO 13/1985");
  onPipe.Outcome("10.1: escrito");
  onPipe.End();
  EXPECT_EQ(pipe.str(), "10.1: escrito\n");
  DownloadProgress onTerminal(terminal, true, 80, 2);
  onTerminal.Begin(0, "LO 13/1985");
  onTerminal.Outcome("10.1: escrito");
  onTerminal.End();
  // On a terminal the line is redrawn in place: a carriage return, the text, then \x1b[K to wipe
  // what a longer line left behind. The last pair is End clearing the line, and the outcome itself
  // is not written here.
  EXPECT_EQ(terminal.str(), "\rDescargando 1/2 · LO 13/1985… [░░░░░░░░░░░░░░░░░░░░]\x1b[K\r\x1b[K");
}

TEST(BulletinCache, KeepsItsIndexFromOneRunToTheNext) {
  testing::TempFolder folder;
  const std::filesystem::path cacheFolder = folder.Path("cache/lexorva/boletin");
  {
    // This first cache lives in a block of its own, so what the second one knows can only come
    // from the saved index.
    BulletinCache cache(cacheFolder);
    ASSERT_EQ(cache.Open(), std::nullopt);
    cache.RememberIdentifier("10.1", "BOE-A-1985-1");
    cache.RememberUpdated("BOE-A-1985-1", "20200101");
    folder.Write("10.1", "imported");
    // The text is written before it is remembered, because what is recorded is the file as it
    // stands at that moment; the edit further down is noticed against that record.
    cache.RememberText(folder.Path("10.1"), std::nullopt);
    folder.Write("11.4", "imported for a day");
    cache.RememberText(folder.Path("11.4"), 19980630);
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
  EXPECT_EQ(cache.ChosenDayOf(folder.Path("11.4")), 19980630);
  EXPECT_EQ(cache.ChosenDayOf(folder.Path("10.1")), std::nullopt);
}

TEST(BulletinCache, KnowsItsTextsInALibraryCopiedOrMoved) {
  testing::TempFolder folder;
  BulletinCache cache(folder.Path("cache"));
  ASSERT_EQ(cache.Open(), std::nullopt);
  std::filesystem::create_directories(folder.Path("lib"));
  folder.Write("lib/10.1", "imported");
  cache.RememberText(folder.Path("lib/10.1"), 20000101);
  ASSERT_TRUE(cache.Save().Ok());
  std::filesystem::create_directories(folder.Path("copy"));
  // The copy has another folder and another modification time, so neither may decide whether a
  // text is the importer's; the chosen day has to be found for the copy as well.
  std::filesystem::copy_file(folder.Path("lib/10.1"), folder.Path("copy/10.1"));  // a new time, the same bytes
  BulletinCache again(folder.Path("cache"));
  ASSERT_EQ(again.Open(), std::nullopt);
  EXPECT_TRUE(again.IsImportedText(folder.Path("copy/10.1")));
  EXPECT_EQ(again.ChosenDayOf(folder.Path("copy/10.1")), 20000101);
}

TEST(BulletinCache, ReadsTheIndexAnEarlierVersionWrote) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path("lib"));
  std::filesystem::create_directories(folder.Path("cache"));
  folder.Write("lib/10.1", "imported");
  folder.Write("lib/1.1", "imported, then edited");
  struct stat status {};
  ASSERT_EQ(::stat(folder.Path("lib/10.1").c_str(), &status), 0);
  // Seconds and nanoseconds are joined into one count of nanoseconds, the form the older index
  // holds. It must be the file's real time, read after the file is written, or the entry would not
  // match.
  const long long modified = static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  // The older form maps a full path to its size and modification time. "imported" is 8 bytes, so
  // the first entry fits its file; the second also says 8, but that file has 21 bytes and its time
  // is not 1.
  folder.Write("cache/indice.json", R"({"textos":{")" + folder.Path("lib/10.1") + R"(":[8,)" +
                                        std::to_string(modified) + R"(],")" + folder.Path("lib/1.1") + R"(":[8,1]}})");
  BulletinCache cache(folder.Path("cache"));
  ASSERT_EQ(cache.Open(), std::nullopt);
  EXPECT_TRUE(cache.IsImportedText(folder.Path("lib/10.1")));
  EXPECT_FALSE(cache.IsImportedText(folder.Path("lib/1.1"))) << "changed since that index was written";
}

TEST(BulletinCache, AnIndexThatDoesNotReadStartsAnew) {
  testing::TempFolder folder;
  // These fail at different depths: no JSON, JSON cut short, the wrong outer type, values of the
  // wrong type, and a string that is no bulletin identifier. In each case Open reports no fault
  // and the row is simply unknown, so a spoilt index costs a new search and not the run.
  for (const char* index : {"", "{", "[]", R"({"identificadores":{"10.1":7},"textos":{"x":["a",1]}})",
                            R"({"identificadores":{"10.1":"../../../etc/passwd"}})"}) {
    folder.Write("indice.json", index);
    BulletinCache cache(folder.Path());
    EXPECT_EQ(cache.Open(), std::nullopt) << index;
    EXPECT_EQ(cache.IdentifierOf("10.1"), std::nullopt) << index;
  }
  // An ordinary file stands where a parent folder is needed, so the cache folder cannot be
  // created. Unlike a bad index, this is a fault that Open must return.
  folder.Write("fichero", "x");
  EXPECT_NE(BulletinCache(folder.Path("fichero/boletin")).Open(), std::nullopt) << "a folder that cannot be made";
}

}  // namespace
}  // namespace lexorva

namespace lexorva {
namespace {

// Wraps the text in that many arrays: Nested(2, "1") is [[1]].
std::string Nested(int depth, const std::string& inside) {
  return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(HostileAnswers, ANestedAnswerIsRefusedBeforeItIsParsed) {
  // A parser that calls itself once a level could exhaust the stack here and end the process, with
  // no fault to return; so the depth has to be counted over the raw text first.
  const std::string deep = R"({"status":{"code":"200"},"data":)" + Nested(100'000, "1") + "}";
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(deep)));
  const std::string deepField = R"({"status":{"code":"200"},"data":[{"identificador":"BOE-A-1995-1","x":)" +
                                Nested(100'000, "") + "}]}";
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(deepField))) << "deep inside a good hit";
  // The true depth is 3, an object in an array in an object. The long row of brackets is inside a
  // string, and the escaped quote in it does not close that string.
  EXPECT_FALSE(NestedDeeperThan(R"({"a":[{"b":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"["}]})", 4))
      << "brackets inside strings do not count";
  // The limit itself is allowed: depth 5 exceeds 4, depth 4 does not.
  EXPECT_TRUE(NestedDeeperThan(Nested(5, ""), 4));
  EXPECT_FALSE(NestedDeeperThan(Nested(4, ""), 4));
}

TEST(HostileAnswers, AnAnswerOfMoreHitsThanItsPageIsRefused) {
  std::string hits;
  for (int i = 0; i < 3; ++i) {
    hits.append(i == 0 ? "" : ",").append(R"({"identificador":"BOE-A-1995-)").append(std::to_string(i + 1)).append(R"("})");
  }
  const std::string answer = R"({"status":{"code":"200"},"data":[)" + hits + "]}";
  // Three hits against a limit of two refuse the whole answer instead of cutting it to size;
  // exactly the limit passes.
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadSearchAnswer(answer, 2)));
  EXPECT_EQ(std::get<std::vector<ServiceHit>>(ReadSearchAnswer(answer, 3)).size(), 3u);
}

TEST(HostileAnswers, TheServicesWordsLoseTheirControlCharacters) {
  // Without its escape character "[2J" is plain text, so it may stay. The C1 controls take two
  // bytes in UTF-8, beginning with \xc2, a byte that § shares, so the second byte has to be looked
  // at too. The literals are split because a hex escape would swallow a following b, c or d as
  // another digit.
  const std::pair<std::string, std::string> cases[] = {
      {"Ley\x1b[2J de prueba", "Ley[2J de prueba"},
      {"t\x1b]0;titulo\x07 fin", "t]0;titulo fin"},
      {"a\x7f" "b\xc2\x9b" "c\xc2\x85" "d", "abcd"},                // DEL, CSI and NEL of C1
      {"C\xc3\xb3" "digo \xc2\xa7 1", "C\xc3\xb3" "digo \xc2\xa7 1"},  // ó and § stay
  };
  for (const auto& [raw, printable] : cases) EXPECT_EQ(PrintableText(raw), printable);
  // The controls arrive as JSON escapes and exist as characters only after parsing, so the fields
  // must be cleaned then and not in the raw answer.
  const auto hits = ReadSearchAnswer(
      R"({"data":[{"identificador":"BOE-A-1995-1","titulo":"T\u001b[2J","numero_oficial":"1\u009b/1995"}]})");
  const auto& hit = std::get<std::vector<ServiceHit>>(hits).at(0);
  EXPECT_EQ(hit.metadata.title, "T[2J");
  EXPECT_EQ(hit.metadata.number, "1/1995");
}

TEST(HostileAnswers, RetryAfterIsSecondsOrADateAndNothingElse) {
  // Surrounding blanks are allowed, but the rest must be digits throughout or a date. 2147483648
  // is one more than a 32-bit int holds and is refused, not wrapped round to a negative wait.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" 120\r\n", 120}, {"0", 0}, {"1e9", std::nullopt}, {"5abc", std::nullopt}, {"2147483648", std::nullopt},
      {"", std::nullopt}, {"-1", std::nullopt}, {"Wed, 21 Oct 2015 07:28:00 GMT", 0},  // a day gone by: at once
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(RetryAfterSeconds(value), expected) << value;
  // The exact wait depends on the clock, so just a floor of one day, 86400 seconds, is checked.
  const auto later = RetryAfterSeconds("Fri, 01 Jan 2100 00:00:00 GMT");
  ASSERT_TRUE(later.has_value());
  EXPECT_GT(*later, 86400);
}

TEST(DownloadSettings, AWrongSettingIsSaidAndTheUsualValueUsed) {
  struct Case {
    const char* name;
    const char* value;
    bool said;
  };
  // -1 lies below the lowest pause, "5s" leaves a letter unread after the number, and the empty
  // value is not the same as an unset variable, which would pass in silence.
  const Case cases[] = {{"LEXORVA_BULLETIN_PAUSE", "0", false},       {"LEXORVA_BULLETIN_PAUSE", "-1", true},
                        {"LEXORVA_BULLETIN_PAUSE", "5s", true},       {"LEXORVA_BULLETIN_PAUSE", "", true},
                        {"LEXORVA_BULLETIN_PAUSE", "100000000000000000000", true},
                        {"LEXORVA_BULLETIN_TIMEOUT", "0", true},      {"LEXORVA_BULLETIN_TIMEOUT", "30", false}};
  for (const Case& c : cases) {
    ::setenv(c.name, c.value, 1);
    std::ostringstream errors;
    const DownloadSettings settings = DownloadSettingsFromEnvironment(errors);
    ::unsetenv(c.name);
    EXPECT_EQ(!errors.str().empty(), c.said) << c.name << "=" << c.value << ": " << errors.str();
    if (c.said) {
      // Compared with a fresh BulletinSettings and not with fixed numbers, so a change of the
      // defaults does not break the test.
      EXPECT_EQ(settings.service.pause, BulletinSettings{}.pause) << c.value;
      EXPECT_EQ(settings.service.timeouts.whole, BulletinSettings{}.timeouts.whole) << c.value;
    }
  }
}

TEST(HostileCache, AnIndexThatIsNoOrdinaryFileIsStartedAnewAndSaid) {
  testing::TempFolder folder;
  struct Case {
    const char* what;
    // Returns nothing because ASSERT_EQ needs a void function; a failure inside it leaves the
    // lambda, not the test.
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const Case& c : cases) {
    // The loop variable refers into the array, so the subtraction gives its index and the folders
    // become cache-0, cache-1 and cache-2. A copy in the loop would make it meaningless.
    const std::filesystem::path cacheFolder = folder.Path(std::string("cache-") + std::to_string(&c - cases));
    std::filesystem::create_directories(cacheFolder);
    c.make(cacheFolder / "indice.json");
    BulletinCache cache(cacheFolder);
    // Opening the FIFO must not wait for a writer, and /dev/zero, which has no end, must not be
    // read through. The run goes on, and the notice tells the user that the index was replaced.
    EXPECT_EQ(cache.Open(), std::nullopt) << c.what;
    EXPECT_NE(cache.notice().find("se empieza uno nuevo"), std::string::npos) << c.what << ": " << cache.notice();
  }
  // Here the cache folder itself is the broken link, as "nowhere" is never made; there is nothing
  // to start anew in, so Open gives a fault and not a notice.
  std::filesystem::create_directory_symlink(folder.Path("nowhere"), folder.Path("dangling"));
  const auto fault = BulletinCache(folder.Path("dangling")).Open();
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("enlace simbólico que no lleva a ninguna parte"), std::string::npos) << *fault;
}

TEST(HostileCache, TwoRunsSavingOneCacheKeepWhatEachLearnt) {
  testing::TempFolder folder;
  BulletinCache first(folder.Path("cache")), second(folder.Path("cache"));
  // Both open before either saves, so neither has the other's entries in memory. Each Save must
  // therefore merge with what is on disk: plain overwriting would lose 10.1 at the second save.
  ASSERT_EQ(first.Open(), std::nullopt);
  ASSERT_EQ(second.Open(), std::nullopt);
  first.RememberIdentifier("10.1", "BOE-A-1985-1");
  second.RememberIdentifier("53.1", "BOE-A-1990-2");
  second.RememberUpdated("BOE-A-1990-2", "20240101");
  ASSERT_TRUE(first.Save().Ok());
  ASSERT_TRUE(second.Save().Ok());
  // The first cache opened before 53.1 was stored, so its second save checks the merge the other
  // way round: the newer entries on disk must survive it.
  first.RememberUpdated("BOE-A-1985-1", "20230101");
  ASSERT_TRUE(first.Save().Ok());
  BulletinCache after(folder.Path("cache"));
  ASSERT_EQ(after.Open(), std::nullopt);
  EXPECT_EQ(after.IdentifierOf("10.1"), "BOE-A-1985-1");
  EXPECT_EQ(after.IdentifierOf("53.1"), "BOE-A-1990-2");
  EXPECT_EQ(after.UpdatedOf("BOE-A-1990-2"), "20240101");
  EXPECT_EQ(after.UpdatedOf("BOE-A-1985-1"), "20230101");
}

}  // namespace
}  // namespace lexorva
