/*
 * Turns a catalogue row into search clauses and judges which of the service's hits stand for it.
 * Both sides are made comparable first: catalogue text goes from code page 850 to UTF-8, and ranks
 * and title words are folded to capitals without accents. RowClause builds the question;
 * RowCandidates checks the hits by provision key, TitleCandidates by title, rank and year, and
 * NearHits applies looser tests for rows left unplaced. HitSummary and RowLabel word the results
 * for display. The functions keep no state, so they may be called in whatever order suits.
 */
#include "programs/import/row_provision.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "bulletin/text_head.h"
#include "data/catalogue_row.h"
#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

struct RankName {
  std::string_view folded;  // as FoldedRank gives it
  std::string_view shortName;
};

// Keyed by the folded rank, so accents and case in the catalogue do not matter. RowLabel shows a
// rank absent from here as the catalogue spells it.
constexpr std::array<RankName, 8> kShortNames = {{
    {"LEY", "Ley"},
    {"LEYORGANICA", "LO"},
    {"REALDECRETO", "RD"},
    {"REALDECRETOLEY", "RDL"},
    {"REALDECRETOLEGISLATIVO", "RDLeg"},
    {"DECRETO", "Decreto"},
    {"ORDEN", "Orden"},
    {"CONSTITUCION", "Constitución"},
}};

// Words a title holds whatever it is about.
constexpr std::array<std::string_view, 16> kJoiningWords = {
    "DE", "DEL", "LA", "LAS", "EL", "LOS", "Y", "E", "EN", "POR", "PARA", "CON", "SOBRE", "A", "AL", "O"};

ProvisionHeading HeadingOf(const Catalogue& catalogue, const RowPlace& place) {
  return ReadHeading(catalogue.Entry(place.pack, place.row).text);
}

std::string FoldedRankOf(const ProvisionHeading& heading) { return FoldedRank(Cp850TextToUtf8(heading.rank)); }

// A word folded as the service folds a title: capitals without accents, the
// digits kept.
std::string FoldedWord(std::string_view utf8) {
  std::string folded;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t c = DecodeUtf8(utf8, at);
    // Digits are copied as they are and each other character goes through FoldedRank by itself,
    // which needs the whole UTF-8 sequence from `start` to `at`.
    folded += c >= '0' && c <= '9' ? std::string(1, static_cast<char>(c)) : FoldedRank(utf8.substr(start, at - start));
  }
  return folded;
}

// The folded words of a text, split at whatever is not a letter or a digit.
std::vector<std::string> FoldedWords(std::string_view utf8) {
  std::vector<std::string> words;
  std::string word;
  const auto close = [&] {
    if (!word.empty()) words.push_back(FoldedWord(word));
    word.clear();
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t c = DecodeUtf8(utf8, at);
    // Accented Latin letters begin at U+00C0, while « and » lie below it and split words.
    // "10/1995" gives "10" and "1995".
    const bool letter = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
    if (letter) {
      word.append(utf8.substr(start, at - start));
    } else {
      close();
    }
  }
  close();
  return words;
}

void AddOnce(std::vector<ServiceHit>& list, const ServiceHit& hit) {
  const bool seen = std::any_of(list.begin(), list.end(), [&](const ServiceHit& c) {
    return c.metadata.identifier == hit.metadata.identifier;
  });
  if (!seen) list.push_back(hit);
}

// Whole words are compared, in whatever order: "Civil" is not found in a title that has just
// "Civiles". The test for an empty list is needed because all_of is true of nothing, and a row
// without subject words would then match every hit.
bool HoldsEveryWord(const ServiceHit& hit, const std::vector<std::string>& words) {
  const std::vector<std::string> title = FoldedWords(hit.metadata.title);
  return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(title.begin(), title.end(), FoldedWord(word)) != title.end();
  });
}

}  // namespace

bool IsStateLaw(const ServiceHit& hit) { return hit.scope.empty() || hit.scope == "1"; }

std::vector<std::string> SubjectWords(const Catalogue& catalogue, const RowPlace& place) {
  const std::string subject = Cp850TextToUtf8(HeadingOf(catalogue, place).subject);
  std::string outside;
  int depth = 0;
  for (const char c : subject) {
    // Nested parentheses are counted, and a stray closing one leaves the depth at 0 instead of
    // taking it below. An unclosed one drops the rest of the subject.
    depth += c == '(' ? 1 : c == ')' && depth > 0 ? -1 : 0;
    // Dropped characters become spaces rather than vanishing, so the words on either side of a
    // parenthesis do not run together.
    outside += depth == 0 && c != ')' ? c : ' ';
  }
  std::vector<std::string> words;
  std::string word;
  const auto close = [&](bool abbreviated) {
    const bool joining =
        std::find(kJoiningWords.begin(), kJoiningWords.end(), FoldedWord(word)) != kJoiningWords.end();
    // The word keeps its own spelling and accents; folding serves here just to recognise joining
    // words, and HoldsEveryWord folds again when it compares.
    if (!word.empty() && !abbreviated && !joining) words.push_back(word);
    word.clear();
  };
  for (const char c : outside) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters; keeping them all leaves a word
    // like "Código" in one piece.
    if (byte >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      word += c;
    } else {
      // The character that ends a word decides its fate: the full stop after "Regl" marks an
      // abbreviation and drops it, while a space or comma keeps the word.
      close(c == '.');
    }
  }
  close(false);
  return words;
}

std::optional<std::string> RowClause(const Catalogue& catalogue, const RowPlace& place, SearchForm form) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const std::optional<int> rank = RankCode(FoldedRankOf(heading));
  switch (form) {
    case SearchForm::kNumber:
      if (heading.number.empty()) return std::nullopt;
      return NumberClause(heading.number, rank);
    case SearchForm::kDay: {
      const auto day = RowDate(catalogue.Entry(place.pack, place.row).text);
      if (!day) return std::nullopt;
      return DayClause(*day, rank);
    }
    case SearchForm::kTitle: {
      const std::vector<std::string> words = SubjectWords(catalogue, place);
      if (words.empty()) return std::nullopt;
      return TitleClause(words, rank);
    }
  }
  return std::nullopt;
}

std::vector<ServiceHit> RowCandidates(const RowIndex& rows, const RowPlace& place, const std::vector<ServiceHit>& hits) {
  std::vector<ServiceHit> candidates;
  for (const ServiceHit& hit : hits) {
    if (!IsStateLaw(hit)) continue;
    const auto key = ReadProvisionKey(hit.metadata);
    if (!std::holds_alternative<ProvisionKey>(key)) continue;
    const Placement placement = rows.Place(std::get<ProvisionKey>(key));
    // One provision may be placed on several rows, so the row is looked for among all of them; a
    // hit placed elsewhere answers another row of the same search.
    if (std::find(placement.rows.begin(), placement.rows.end(), place) == placement.rows.end()) continue;
    AddOnce(candidates, hit);
  }
  return candidates;
}

std::vector<ServiceHit> TitleCandidates(const Catalogue& catalogue, const RowPlace& place,
                                        const std::vector<ServiceHit>& hits) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const std::string rank = FoldedRankOf(heading);
  const auto day = RowDate(catalogue.Entry(place.pack, place.row).text);
  const std::vector<std::string> words = SubjectWords(catalogue, place);
  std::vector<ServiceHit> candidates;
  for (const ServiceHit& hit : hits) {
    if (!IsStateLaw(hit) || !HoldsEveryWord(hit, words)) continue;
    // A row without a rank accepts hits of whatever rank.
    if (!rank.empty() && FoldedRank(hit.metadata.rank) != rank) continue;
    const auto hitDay = ParseCompactDate(hit.metadata.date);
    // Dates are numbers of the form yyyymmdd, so dividing by 10000 leaves the year. For a row of
    // 19951123, hits dated in 1994, 1995 or 1996 pass and one from 1997 does not. A hit whose date
    // does not read is dropped, but a row without a day skips the test.
    if (day && (!hitDay || std::abs(*hitDay / 10000 - *day / 10000) > 1)) continue;
    AddOnce(candidates, hit);
  }
  return candidates;
}

// One likeness is enough here, and neither rank nor scope is checked, so the list may show
// provisions that the candidate functions turned down.
std::vector<ServiceHit> NearHits(const Catalogue& catalogue, const RowPlace& place, const std::vector<ServiceHit>& hits) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const auto day = RowDate(catalogue.Entry(place.pack, place.row).text);
  const std::vector<std::string> words = SubjectWords(catalogue, place);
  std::vector<ServiceHit> near;
  for (const ServiceHit& hit : hits) {
    // Without the check for an empty number, a row that has none would match each hit that also
    // lacks one.
    const bool sameNumber = !heading.number.empty() && hit.metadata.number == heading.number;
    const bool sameDay = day && ParseCompactDate(hit.metadata.date) == day;
    if (sameNumber || sameDay || HoldsEveryWord(hit, words)) AddOnce(near, hit);
  }
  return near;
}

std::string HitSummary(const ServiceHit& hit) {
  // Appended piece by piece: GCC 12's optimiser takes a literal added to a
  // temporary string for an overlapping copy.
  const std::string& date = hit.metadata.date;
  std::string summary = hit.metadata.identifier;
  // A date shorter than eight characters is left out; of a longer one just the first eight, the
  // day, are shown.
  if (date.size() >= 8) summary.append(" ").append(SpanishDay(date.substr(0, 8)));
  for (const std::string* part : {&hit.metadata.rank, &hit.metadata.number}) {
    if (!part->empty()) summary.append(" ").append(*part);
  }
  if (!hit.metadata.title.empty()) summary.append(" «").append(hit.metadata.title).append("»");
  return summary;
}

std::string RowLabel(const Catalogue& catalogue, const RowPlace& place) {
  const ProvisionHeading heading = HeadingOf(catalogue, place);
  const std::string folded = FoldedRankOf(heading);
  const auto* rank =
      std::find_if(kShortNames.begin(), kShortNames.end(), [&](const RankName& r) { return r.folded == folded; });
  std::string label = rank != kShortNames.end() ? std::string(rank->shortName) : Cp850TextToUtf8(heading.rank);
  // The space goes in only when something stands before it, so a row without rank or number gives
  // a label that starts straight with its subject.
  if (!heading.number.empty()) label += (label.empty() ? "" : " ") + heading.number;
  const std::string subject = Cp850TextToUtf8(heading.subject);
  if (!subject.empty()) label += (label.empty() ? "" : " ") + subject;
  return label;
}

}  // namespace lexorva
