#pragma once
// Sentences of plausible Spanish legal prose for one provision, drawn from the
// phrase tables and filled with the provision's own act name, subject and
// subject words. Code page 850; no line breaks (the layout wraps them).

#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue_row.h"
#include "demo/dice.h"

namespace lexorva {

// The words of a subject worth searching for: punctuation stripped, short
// words and particles left out. Empty only when the subject has none.
std::vector<std::string> SubjectWords(std::string_view subject);

// "la presente Ley Orgánica" for "LEY ORGANICA"; "la presente disposición"
// for an empty or unknown rank.
std::string ActName(std::string_view rank);

// "Son obligaciones de los titulares:" and its items, lower case, unpunctuated.
struct ProseList {
  std::string introduction;
  std::vector<std::string> items;
};

enum class ProvisionKind { kAdditional, kTransitional, kDerogation, kFinal };

class ProseWriter {
 public:
  // `pack` 0 is the shared text; it chooses the authorities named. The dice
  // stay owned by the caller.
  ProseWriter(const ProvisionHeading& heading, int pack, Dice& dice);

  // `article` is the number of the article being written; references go to
  // earlier ones.
  std::string ObjectSentence();
  std::string BodySentence(int article);
  ProseList List(int article);
  // The reasons for the text, in the order an argument makes them.
  std::vector<std::string> PreambleSentences();
  // The nth additional, transitional, derogation or final provision of the
  // text: consecutive ones never say the same.
  std::string ProvisionSentence(ProvisionKind kind, int nth);
  std::string EntryIntoForceSentence();
  std::string ChapterName(int chapter);  // chapter 0 is "Disposiciones generales"
  std::string TitleName(int title);

 private:
  std::string Expand(std::string_view pattern, int article, bool sentence = true);
  std::string_view Slot(char slot, int article);
  std::string_view NumberText(int number);
  std::string_view NextSubjectWord();
  template <typename Table>
  std::string_view PickFresh(const Table& table, std::size_t& last);

  std::string act_;
  std::string subject_;
  std::vector<std::string> words_;
  std::size_t nextWord_ = 0;
  int pack_;
  int chapterOffset_;
  int titleOffset_;
  int provisionOffset_;
  std::size_t lastBodySentence_ = 0;
  std::string numberText_;
  Dice& dice_;
};

}  // namespace lexorva
