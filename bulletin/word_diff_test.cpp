#include "bulletin/word_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "bulletin/edit_script.h"

namespace lexorva {
namespace {

std::string Wording(const std::vector<std::string>& paragraphs) {
  std::string wording;
  for (const std::string& paragraph : paragraphs) wording += paragraph + "\n";
  return wording;
}

TEST(WordDiff, KnownPairsGiveTheirMarks) {
  const struct {
    std::vector<std::string> before, after;
    std::string marked;
  } cases[] = {
      {{"El plazo es de un mes."}, {"El plazo es de dos meses."}, "El plazo es de [-un mes.-]{+dos meses.+}\n"},
      {{"a b c"}, {"a b c"}, "a b c\n"},
      {{"a b c"}, {"a c"}, "a [-b -]c\n"},
      {{"a c"}, {"a b c"}, "a {+b +}c\n"},
      // An accent or a capital is a change of wording.
      {{"el Estado garantiza"}, {"el estado garantiza"}, "el [-Estado-]{+estado+} garantiza\n"},
      {{"la nacion"}, {"la naci\xA2n"}, "la [-nacion-]{+naci\xA2n+}\n"},
      // A reworded paragraph is compared word by word; the others stay whole.
      {{"Uno.", "Dos tres cuatro cinco.", "Seis."},
       {"Uno.", "Dos tres cuatro cinco seis.", "Seis."},
       "Uno.\nDos tres cuatro [-cinco.-]{+cinco seis.+}\nSeis.\n"},
      {{"Uno.", "Dos."}, {"Uno.", "Nuevo del todo.", "Dos."}, "Uno.\n{+Nuevo del todo.+}\nDos.\n"},
      {{"Uno.", "Dos.", "Tres."}, {"Uno.", "Tres."}, "Uno.\n[-Dos.-]\nTres.\n"},
      {{}, {"Nuevo."}, "{+Nuevo.+}\n"},
      {{"Viejo."}, {}, "[-Viejo.-]\n"},
      // A change begins at a word: its blanks go outside the marks where both wordings allow.
      {{"activo en las"}, {"activo y pasivo en las"}, "activo {+y pasivo +}en las\n"},
      {{"satisfacer el pago de intereses"}, {"satisfacer los intereses"}, "satisfacer [-el pago de-]{+los+} intereses\n"},
      // A paragraph added before a reworded one keeps its own line.
      {{"1. El Gobierno podr\xA0."},
       {"1. Todas las Administraciones.", "3. El Gobierno podr\xA0."},
       "{+1. Todas las Administraciones.+}\n[-1.-]{+3.+} El Gobierno podr\xA0.\n"},
      // Paragraphs without words in common are not paired.
      {{"alfa beta gamma"}, {"uno dos tres"}, "[-alfa beta gamma-]\n{+uno dos tres+}\n"},
      // A paragraph set against the one most alike, not the first.
      {{"Primero distinto.", "El plazo es de un mes."},
       {"El plazo es de dos meses."},
       "[-Primero distinto.-]\nEl plazo es de [-un mes.-]{+dos meses.+}\n"},
  };
  for (const auto& c : cases) {
    const std::vector<WordRun> runs = WordDiff(c.before, c.after);
    EXPECT_EQ(PlainMarks(runs), c.marked);
    EXPECT_EQ(RebuiltWording(runs, RunKind::kRemoved), Wording(c.before));
    EXPECT_EQ(RebuiltWording(runs, RunKind::kAdded), Wording(c.after));
  }
}

// The number of symbols an edit script removes or adds.
std::size_t Edits(const std::vector<EditKind>& script) {
  std::size_t edits = 0;
  for (EditKind step : script) edits += step != EditKind::kSame;
  return edits;
}

// The least number of edits, by the textbook table.
std::size_t LeastEdits(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  return a.size() + b.size() - 2 * common[0][0];
}

// Whether the script, applied to `a`, gives `b`, keeping only equal symbols.
bool TurnsInto(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
               const std::vector<EditKind>& script) {
  std::vector<std::uint32_t> rebuilt;
  std::size_t i = 0, j = 0;
  for (EditKind step : script) {
    if (step == EditKind::kRemoved) {
      if (i++ >= a.size()) return false;
    } else if (step == EditKind::kAdded) {
      if (j >= b.size()) return false;
      rebuilt.push_back(b[j++]);
    } else {
      if (i >= a.size() || j >= b.size() || a[i] != b[j]) return false;
      rebuilt.push_back(a[i]);
      ++i, ++j;
    }
  }
  return i == a.size() && rebuilt == b;
}

TEST(ShortestEdit, RandomEditsAreUndoneExactlyAndMinimally) {
  std::mt19937 random(35);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint32_t> a(random() % 40);
    for (auto& symbol : a) symbol = random() % 5;  // few symbols: many ties to choose among
    std::vector<std::uint32_t> b = a;
    const int edits = static_cast<int>(random() % 12);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = b.empty() ? 0 : random() % (b.size() + 1);
      if (random() % 2 == 0 || b.empty() || at == b.size()) {
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), random() % 5);
      } else {
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    const std::vector<EditKind> script = ShortestEdit(a, b);
    ASSERT_TRUE(TurnsInto(a, b, script)) << "round " << round;
    ASSERT_EQ(Edits(script), LeastEdits(a, b)) << "round " << round;
  }
}

TEST(ShortestEdit, ALongPairWithinTheBoundIsStillShortest) {
  std::mt19937 random(2011);
  std::vector<std::uint32_t> a(2800);
  for (auto& symbol : a) symbol = random() % 50;
  std::vector<std::uint32_t> b = a;
  for (int e = 0; e < 400; ++e) {
    const std::size_t at = random() % b.size();
    if (e % 2 == 0) {
      b[at] = random() % 50;
    } else {
      b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  const std::vector<EditKind> script = ShortestEdit(a, b);
  EXPECT_TRUE(TurnsInto(a, b, script));
  EXPECT_EQ(Edits(script), LeastEdits(a, b));
}

TEST(ShortestEdit, AHugePairRewrittenWholeIsExact) {
  // 400,000 symbols against as many others, all but one changed: past the
  // bound of the search (without it, hours of work), the script is still exact.
  std::vector<std::uint32_t> a(400000), b(400000);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint32_t>(i % 1000), b[i] = 1000 + a[i];
  b[200000] = a[100000];  // one in common, far from the ends
  EXPECT_TRUE(TurnsInto(a, b, ShortestEdit(a, b)));
}

TEST(WordDiff, RandomRewordingsRebuildBothWordings) {
  const std::vector<std::string> words = {"el", "la", "plazo", "mes", "de", "días", "Ley", "[-", "+}", "art."};
  std::mt19937 random(1978);
  auto paragraph = [&]() {
    std::string text;
    const std::size_t count = 1 + random() % 12;
    for (std::size_t w = 0; w < count; ++w) text += (w == 0 ? "" : " ") + words[random() % words.size()];
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> before(random() % 6);
    for (auto& p : before) p = paragraph();
    std::vector<std::string> after = before;
    const int edits = static_cast<int>(random() % 5);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = after.empty() ? 0 : random() % after.size();
      switch (after.empty() ? 0 : random() % 3) {
        case 0: after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), paragraph()); break;
        case 1: after.erase(after.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: after[at] += " " + words[random() % words.size()]; break;
      }
    }
    const std::vector<WordRun> runs = WordDiff(before, after);
    ASSERT_EQ(RebuiltWording(runs, RunKind::kRemoved), Wording(before)) << round;
    ASSERT_EQ(RebuiltWording(runs, RunKind::kAdded), Wording(after)) << round;
    for (std::size_t r = 1; r < runs.size(); ++r) ASSERT_NE(runs[r].kind, runs[r - 1].kind) << "runs not joined";
  }
}

TEST(PlainMarks, AMarkNeverCrossesALineEnd) {
  const std::vector<WordRun> runs = {{RunKind::kSame, "a "}, {RunKind::kRemoved, "b\nc\n"}, {RunKind::kAdded, "d\n"}};
  EXPECT_EQ(PlainMarks(runs), "a [-b-]\n[-c-]\n{+d+}\n");
}

}  // namespace
}  // namespace lexorva
