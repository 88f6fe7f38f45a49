#include "demo/prose_writer.h"

#include <algorithm>

#include "data/catalogue_row.h"
#include "demo/phrase_tables.h"

namespace lexorva {

namespace {

namespace ph = phrases;

constexpr std::string_view kTokenPunctuation = "()[],.;:\"'\xAE\xAF";  // \xAE \xAF: « » in code page 850
constexpr std::size_t kShortestWord = 4;
constexpr int kGeneralPack = kNoticePack;  // its authorities are the general ones
constexpr auto kNoSubject = cp850("la materia regulada");

// Long enough to pass the length rule, too common to be worth a search; the
// editors' notes "(actualizado e índice)" say nothing of the subject either.
constexpr std::array<std::string_view, 24> kParticles = {
    "para",      "sobre",       "entre",       "desde",        "hasta",        "como",
    "contra",    "ante",        "bajo",        "tras",         "otros",        "otras",
    "referente", "relativo",    "relativa",    "relativos",    "relativas",    "seg\xA3n",  // \xA3: ú
    "tres",      "actualizado", "actualizada", "actualizados", "actualizadas", "\xA1ndice",  // \xA1: í
};

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsAcronym(std::string_view word) {
  return word.size() >= 2 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsParticle(std::string_view word) {
  return std::find(kParticles.begin(), kParticles.end(), AsciiLower(word)) != kParticles.end();
}

std::string_view StripPunctuation(std::string_view token) {
  const std::size_t first = token.find_first_not_of(kTokenPunctuation);
  if (first == std::string_view::npos) return {};
  return token.substr(first, token.find_last_not_of(kTokenPunctuation) - first + 1);
}

bool EndsWithWord(const std::string& text, std::string_view word) {
  return text.ends_with(word) && (text.size() == word.size() || text[text.size() - word.size() - 1] == ' ');
}

// Spanish writes "de el" and "a el" as "del" and "al"; a slot does not know
// what stands before it.
void AppendContracted(std::string& sentence, std::string_view value) {
  if (value.starts_with("el ") && (EndsWithWord(sentence, "de ") || EndsWithWord(sentence, "a "))) {
    sentence.pop_back();
    sentence += 'l';
    value.remove_prefix(2);
  }
  sentence += value;
}

void Capitalise(std::string& sentence) {
  if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 32);
}

}  // namespace

std::vector<std::string> SubjectWords(std::string_view subject) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < subject.size()) {
    std::size_t end = subject.find(' ', start);
    if (end == std::string_view::npos) end = subject.size();
    const std::string_view word = StripPunctuation(subject.substr(start, end - start));
    if ((word.size() >= kShortestWord && !IsParticle(word)) || IsAcronym(word)) words.emplace_back(word);
    start = end + 1;
  }
  return words;
}

std::string ActName(std::string_view rank) {
  const std::string upper = AsciiUpper(rank);
  for (const auto& [prefix, name] : ph::kActNames) {
    if (!upper.starts_with(prefix)) continue;
    // "LEY" names "LEY 30/92" but not "LEYES"; longer ranks come first in the table.
    if (upper.size() == prefix.size() || upper[prefix.size()] == ' ' || upper[prefix.size()] == '-') {
      return name.str();
    }
  }
  return ph::kUnnamedAct.str();
}

ProseWriter::ProseWriter(const ProvisionHeading& heading, int pack, Dice& dice)
    : act_(ActName(heading.rank)),
      subject_(heading.subject.empty() ? kNoSubject.str() : heading.subject),
      words_(SubjectWords(heading.subject)),
      pack_(pack >= 0 && pack < static_cast<int>(ph::kPackAuthorities.size()) ? pack : kGeneralPack),
      chapterOffset_(dice.Below(static_cast<int>(ph::kChapterNames.size()))),
      titleOffset_(dice.Below(static_cast<int>(ph::kTitleNames.size()))),
      provisionOffset_(dice.Below(60)),
      dice_(dice) {
  if (words_.empty()) words_.push_back(subject_);
}

std::string ProseWriter::ObjectSentence() { return Expand(dice_.Pick(ph::kObjectSentences), 1); }

std::string ProseWriter::BodySentence(int article) {
  return Expand(PickFresh(ph::kBodySentences, lastBodySentence_), article);
}

ProseList ProseWriter::List(int article) {
  const ph::ListPhrases& list = dice_.Pick(ph::kLists);
  ProseList prose{Expand(list.introduction, article), {}};
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    // Some items left out, but never so many that fewer than three remain.
    const bool needed = prose.items.size() + (list.items.size() - i) <= 3;
    if (needed || dice_.Below(3) != 0) prose.items.push_back(Expand(list.items[i], article, false));
  }
  return prose;
}

std::vector<std::string> ProseWriter::PreambleSentences() {
  std::vector<std::string> sentences;
  for (std::size_t i = 0; i < ph::kPreambleSentences.size(); ++i) {
    // The one that names the subject always stays; others are left out now and then.
    if (i == 1 || dice_.Below(4) != 0) sentences.push_back(Expand(ph::kPreambleSentences[i], 1));
  }
  return sentences;
}

std::string ProseWriter::EntryIntoForceSentence() { return Expand(dice_.Pick(ph::kEntryIntoForce), 1); }

std::string ProseWriter::ProvisionSentence(ProvisionKind kind, int nth) {
  const auto inTurn = [&](const auto& table) {
    return Expand(table[static_cast<std::size_t>(provisionOffset_ + nth) % table.size()], 1);
  };
  switch (kind) {
    case ProvisionKind::kAdditional: return inTurn(ph::kAdditionalSentences);
    case ProvisionKind::kTransitional: return inTurn(ph::kTransitionalSentences);
    case ProvisionKind::kDerogation: return inTurn(ph::kDerogationSentences);
    case ProvisionKind::kFinal: return inTurn(ph::kFinalSentences);
  }
  return {};
}

std::string ProseWriter::ChapterName(int chapter) {
  if (chapter == 0) return ph::kFirstChapterName.str();
  const auto count = static_cast<int>(ph::kChapterNames.size());
  return ph::kChapterNames[static_cast<std::size_t>((chapterOffset_ + chapter - 1) % count)].str();
}

std::string ProseWriter::TitleName(int title) {
  const auto count = static_cast<int>(ph::kTitleNames.size());
  return ph::kTitleNames[static_cast<std::size_t>((titleOffset_ + title) % count)].str();
}

std::string ProseWriter::Expand(std::string_view pattern, int article, bool sentence) {
  std::string text;
  text.reserve(pattern.size() + 64);
  for (std::size_t pos = 0; pos < pattern.size();) {
    const std::size_t open = pattern.find('{', pos);
    if (open == std::string_view::npos || open + 2 >= pattern.size()) {
      text += pattern.substr(pos);
      break;
    }
    text += pattern.substr(pos, open - pos);
    AppendContracted(text, Slot(pattern[open + 1], article));
    pos = open + 3;
  }
  if (sentence) Capitalise(text);
  return text;
}

std::string_view ProseWriter::Slot(char slot, int article) {
  switch (slot) {
    case 'a': return act_;
    case 'S': return subject_;
    case 'K': return NextSubjectWord();
    case 'O':
      // Mostly the pack's own authorities, now and then a general one.
      return dice_.Below(4) == 0 ? dice_.Pick(ph::kGeneralAuthorities).view()
                                 : dice_.Pick(ph::kPackAuthorities[static_cast<std::size_t>(pack_)]).view();
    case 'P': return dice_.Pick(ph::kPeople).view();
    case 'T': return dice_.Pick(ph::kTimeLimits).view();
    case 'M': return dice_.Pick(ph::kMatters).view();
    case 'N': return NumberText(dice_.Between(1, std::max(1, article - 1)));
    case 'n': return NumberText(dice_.Between(1, 4));
    default: return {};
  }
}

std::string_view ProseWriter::NumberText(int number) {
  numberText_ = std::to_string(number);
  return numberText_;
}

// Never the same entry twice running: a repeated sentence reads as a fault.
template <typename Table>
std::string_view ProseWriter::PickFresh(const Table& table, std::size_t& last) {
  std::size_t index = static_cast<std::size_t>(dice_.Below(static_cast<int>(table.size())));
  if (index == last) index = (index + 1) % table.size();
  last = index;
  return table[index].view();
}

// In turn rather than at random, so that every word of the subject comes up
// once the text has used as many words as the subject has.
std::string_view ProseWriter::NextSubjectWord() {
  const std::string& word = words_[nextWord_];
  nextWord_ = (nextWord_ + 1) % words_.size();
  return word;
}

}  // namespace lexorva
