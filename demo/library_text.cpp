/*
 * Composes the demo text of one catalogue entry as wrapped lines, from generated prose and a
 * random sequence seeded by pack and row. TextComposer does the work: its methods share the
 * heading, the dice and the prose writer, and add to one LineSheet in turn. The closing provisions
 * are drawn first, then the preamble, then the articles that take up the remaining lines. Since
 * these steps draw from one sequence, reordering them or adding a draw changes the wording a given
 * pack and row produce.
 */
#include "demo/library_text.h"

#include <array>
#include <cstdint>

#include "data/catalogue_row.h"
#include "data/roman_numeral.h"
#include "demo/demo_notice.h"
#include "demo/dice.h"
#include "demo/line_sheet.h"
#include "demo/prose_writer.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

constexpr int kShortestArticle = 4;  // its number, a sentence of two lines, a blank
constexpr int kSmallBudget = 8;      // below it an article keeps to one sentence
constexpr int kChapteredLines = 2 * kLinesPerPage;
constexpr int kTitledLines = 25 * kLinesPerPage;
constexpr int kPreambleFromPages = 3;
// Reached at 600 target lines, ten pages: a preamble aims at a twenty-fifth of the text.
constexpr int kLongestPreamble = 24;
constexpr int kRoomForNewChapter = 20;  // a chapter heading needs articles under it

constexpr auto kArticle = cp850("Artículo ");
constexpr auto kChapter = cp850("CAPÍTULO ");
constexpr auto kTitle = cp850("TÍTULO ");
constexpr auto kPreamble = cp850("PREÁMBULO");
constexpr auto kDecreeEnactment = cp850("En su virtud, previa deliberación del Consejo de Ministros, dispongo:");
constexpr auto kProvision = cp850("Disposición ");
constexpr auto kOnly = cp850("única");
constexpr std::array kOrdinals = {
    cp850Fixed<10>("primera"), cp850Fixed<10>("segunda"), cp850Fixed<10>("tercera"), cp850Fixed<10>("cuarta"),
    cp850Fixed<10>("quinta"),  cp850Fixed<10>("sexta"),   cp850Fixed<10>("séptima"), cp850Fixed<10>("octava"),
    cp850Fixed<10>("novena"),  cp850Fixed<10>("décima"),
};

// "única" when there is only one of its kind, as Spanish laws write it.
std::string Ordinal(int nth, int count) {
  if (count == 1) return kOnly.str();
  // nth counts from 0: nth 1 of 3 gives "segunda". The remainder keeps the index inside the table;
  // Closing asks for at most four of a kind.
  return kOrdinals[static_cast<std::size_t>(nth) % kOrdinals.size()].str();
}

std::string_view KindName(ProvisionKind kind) {
  switch (kind) {
    case ProvisionKind::kAdditional: return "adicional ";
    case ProvisionKind::kTransitional: return "transitoria ";
    case ProvisionKind::kDerogation: return "derogatoria ";
    case ProvisionKind::kFinal: return "final ";
  }
  return {};
}

// Pack in the high 32 bits, row in the low ones, so different pairs get different seeds: pack 1,
// row 2 gives 0x100000002. The unsigned cast keeps a negative row out of the pack's half.
std::uint64_t SeedFor(int pack, int row) {
  return (static_cast<std::uint64_t>(pack) << 32) | static_cast<std::uint32_t>(row);
}

// Paragraphs in order while they fit the budget, the first one always;
// numbered "1.", "2." when more than one is kept.
LineSheet FitParagraphs(const std::vector<std::string>& paragraphs, int budget) {
  if (paragraphs.size() == 1) return Wrapped(paragraphs[0]);
  LineSheet lines;
  std::size_t kept = 0;
  for (; kept < paragraphs.size(); ++kept) {
    const LineSheet numbered = Wrapped(std::to_string(kept + 1) + ". " + paragraphs[kept]);
    if (kept > 0 && lines.Count() + numbered.Count() > budget) break;
    lines.Append(numbered);
  }
  // When just the first paragraph fitted, it is wrapped again without its "1.".
  return kept == 1 ? Wrapped(paragraphs[0]) : lines;
}

// Writes one text from one seed. Member order matters: prose_ is built from heading_ and dice_, so
// both must be declared before it.
class TextComposer {
 public:
  TextComposer(const ListEntry& entry, int pack, int row)
      : heading_(ReadHeading(entry.text)),
        pages_(entry.pages),
        target_(entry.pages * kLinesPerPage),
        dice_(SeedFor(pack, row)),
        prose_(heading_, pack, dice_) {}

  LineSheet Compose();

 private:
  void AddHeading(LineSheet& text);
  void AddPreamble(LineSheet& text);
  void AddBody(LineSheet& text, int end);
  void AddDivision(LineSheet& text, std::string_view label, int number, const std::string& name);
  void AddArticle(LineSheet& text, int number, int budget);
  LineSheet ArticleParagraphs(int number, int budget);
  LineSheet ArticleList(int number, int budget);
  LineSheet Closing();
  void AddProvisions(LineSheet& text, ProvisionKind kind, int count);
  void AddProvision(LineSheet& text, const std::string& label, const std::string& sentence);

  ProvisionHeading heading_;
  int pages_;
  int target_;
  Dice dice_;
  ProseWriter prose_;
};

// With 0 pages the target is 0 and the end passed to AddBody is negative; its loop still writes
// one article before it tests the room.
LineSheet TextComposer::Compose() {
  LineSheet text;
  text.ReserveLines(target_ + kLinesPerPage);
  AddHeading(text);
  // The closing provisions are written first so that the articles can fill
  // exactly the lines left before them.
  const LineSheet closing = Closing();
  if (pages_ >= kPreambleFromPages) AddPreamble(text);
  AddBody(text, target_ - closing.Count());
  text.Append(closing);
  return text;
}

void TextComposer::AddHeading(LineSheet& text) {
  text.AddCentred(TitleLine(heading_));
  text.AddCentred(heading_.subject);
  text.AddBlank();
}

void TextComposer::AddPreamble(LineSheet& text) {
  text.AddCentred(kPreamble);
  text.AddBlank();
  // Three pages give 180 / 25 = 7 lines. The limit is tested before a paragraph starts, so the
  // last one may run past it; AddBody measures from the real count and absorbs the overrun.
  const int end = text.Count() + std::min(target_ / 25, kLongestPreamble);
  const std::vector<std::string> sentences = prose_.PreambleSentences();
  for (std::size_t next = 0; next < sentences.size() && text.Count() < end;) {
    std::string paragraph = sentences[next++];
    for (int more = dice_.Between(1, 2); more > 0 && next < sentences.size(); --more) {
      paragraph += " " + sentences[next++];
    }
    text.AddParagraph(paragraph);
    text.AddBlank();
  }
  // A search inside the act's name, so "Real Decreto" would match as well as "Decreto".
  if (ActName(heading_.rank).find("Decreto") != std::string::npos) {
    text.AddParagraph(kDecreeEnactment);
    text.AddBlank();
  }
}

void TextComposer::AddBody(LineSheet& text, int end) {
  const bool chaptered = target_ >= kChapteredLines;
  const bool titled = target_ >= kTitledLines;
  int article = 1, chapterName = 0, chapterInTitle = 0, title = 0;
  int articlesLeftInChapter = 0, chaptersLeftInTitle = 0;
  do {
    // Article 1 opens a chapter whatever the room. Later, with fewer than 20 lines left, the
    // remaining articles stay in the current chapter, whose counter is by then 0.
    const bool roomForChapter = article == 1 || end - text.Count() >= kRoomForNewChapter;
    if (chaptered && articlesLeftInChapter == 0 && roomForChapter) {
      if (titled && chaptersLeftInTitle == 0) {
        AddDivision(text, kTitle, title + 1, prose_.TitleName(title));
        ++title;
        chaptersLeftInTitle = dice_.Between(2, 4);
        chapterInTitle = 0;
      }
      AddDivision(text, kChapter, ++chapterInTitle, prose_.ChapterName(chapterName++));
      articlesLeftInChapter = dice_.Between(3, 8);
      // Goes below zero in a text without titles, where nothing reads it.
      --chaptersLeftInTitle;
    }
    AddArticle(text, article++, end - text.Count());
    if (articlesLeftInChapter > 0) --articlesLeftInChapter;
  } while (text.Count() + kShortestArticle <= end);
}

void TextComposer::AddDivision(LineSheet& text, std::string_view label, int number, const std::string& name) {
  text.AddCentred(std::string(label) + RomanNumeral(number));
  text.AddCentred(name);
  text.AddBlank();
}

// `budget` counts the article's number line and the blank after it.
void TextComposer::AddArticle(LineSheet& text, int number, int budget) {
  text.AddParagraph(kArticle.str() + std::to_string(number) + ".");
  const int bodyBudget = budget - 2;
  // Article 1 must carry the object sentence, so it is not a list. The dice come last in the
  // condition: nothing is drawn for a first or a short article.
  const bool list = number > 1 && bodyBudget >= kSmallBudget && dice_.Below(5) == 0;
  text.Append(list ? ArticleList(number, bodyBudget) : ArticleParagraphs(number, bodyBudget));
  text.AddBlank();
}

// Composes the paragraphs before fitting them, so prose that FitParagraphs drops has already been
// drawn. A budget under 8 gives one sentence; otherwise a lone paragraph holds one to three
// sentences, and several hold one or two apiece.
LineSheet TextComposer::ArticleParagraphs(int number, int budget) {
  const int count = budget < kSmallBudget ? 1 : dice_.Between(1, 4);
  const int sentencesEach = budget < kSmallBudget ? 1 : count == 1 ? dice_.Between(1, 3) : dice_.Between(1, 2);
  std::vector<std::string> paragraphs;
  for (int p = 0; p < count; ++p) {
    std::string paragraph = number == 1 && p == 0 ? prose_.ObjectSentence() : prose_.BodySentence(number);
    for (int s = 1; s < sentencesEach; ++s) paragraph.append(" ").append(prose_.BodySentence(number));
    paragraphs.push_back(std::move(paragraph));
  }
  return FitParagraphs(paragraphs, budget);
}

// An introduction ending in a colon and items "a) ...;" while they fit; the
// first item always, the last one closed by a full stop.
LineSheet TextComposer::ArticleList(int number, int budget) {
  const ProseList list = prose_.List(number);
  LineSheet lines = Wrapped(list.introduction);
  for (std::size_t item = 0; item < list.items.size(); ++item) {
    const std::string letter(1, static_cast<char>('a' + item));
    // Measured with its semicolon; which item is the last is known after the loop, where the full
    // stop goes in.
    const LineSheet wrapped = Wrapped(letter + ") " + list.items[item] + ";");
    if (item > 0 && lines.Count() + wrapped.Count() > budget) break;
    lines.Append(wrapped);
  }
  lines.EndLastLineWith('.');
  return lines;
}

// More provisions of each kind the longer the text, as real ones have.
LineSheet TextComposer::Closing() {
  LineSheet closing;
  // Twenty pages draw 1..3 additional, 1..3 transitional, one derogation and 1..3 final
  // provisions; three pages draw 0..1 transitional, one derogation and one final. For page counts
  // above 0 the low bound stays at or under the high one, as Dice::Below needs.
  const int pages = pages_;
  AddProvisions(closing, ProvisionKind::kAdditional, pages >= 10 ? dice_.Between(1, 3) : 0);
  AddProvisions(closing, ProvisionKind::kTransitional,
                pages == 0 ? 0 : dice_.Between(pages >= 5 ? 1 : 0, std::min(4, 1 + pages / 10)));
  AddProvisions(closing, ProvisionKind::kDerogation, pages == 0 ? 0 : 1);
  AddProvisions(closing, ProvisionKind::kFinal, pages == 0 ? 1 : dice_.Between(1, std::min(3, 1 + pages / 5)));
  closing.AddParagraph(heading_.date.empty() ? std::string("Dado en Madrid.")
                                             : "Dado en Madrid, a " + heading_.date + ".");
  return closing;
}

// The last final provision is always the one that puts the text in force.
void TextComposer::AddProvisions(LineSheet& text, ProvisionKind kind, int count) {
  for (int nth = 0; nth < count; ++nth) {
    // A single final provision, as in a text of 0 pages, is therefore this one, labelled "única".
    const bool entryIntoForce = kind == ProvisionKind::kFinal && nth == count - 1;
    AddProvision(text, kProvision.str() + std::string(KindName(kind)) + Ordinal(nth, count) + ".",
                 entryIntoForce ? prose_.EntryIntoForceSentence() : prose_.ProvisionSentence(kind, nth));
  }
}

void TextComposer::AddProvision(LineSheet& text, const std::string& label, const std::string& sentence) {
  text.AddParagraph(label);
  text.AddParagraph(sentence);
  text.AddBlank();
}

}  // namespace

std::vector<std::string> ProvisionLines(const ListEntry& entry, int pack, int row) {
  return TextComposer(entry, pack, row).Compose().Lines();
}

std::string ProvisionText(const ListEntry& entry, int pack, int row) {
  std::string text = ProvisionProse(entry, pack, row);
  // The notice goes in front, so byte 26 stays last. Its eight lines come on top of the page
  // count.
  text.insert(0, DemoNoticeBytes());
  return text;
}

std::string ProvisionProse(const ListEntry& entry, int pack, int row) {
  return TextComposer(entry, pack, row).Compose().FileBytes();  // a temporary: its bytes move out
}

}  // namespace lexorva
