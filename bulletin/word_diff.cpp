#include "bulletin/word_diff.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "bulletin/edit_script.h"

namespace lexorva {

namespace {

// Two paragraphs are one reworded when at least this share of their words is common.
constexpr double kLeastLikeness = 0.3;
// Above this many candidate pairs a change's paragraphs are paired in order.
constexpr std::size_t kMostPairings = 10000;

// Symbols for texts: equal texts, equal numbers. An open table of its own:
// the comparison asks for every word, and the standard map's nodes cost
// more than the words.
class Symbols {
 public:
  std::uint32_t Of(std::string_view text) {
    if (2 * (texts_.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Hash(text) & mask;; at = (at + 1) & mask) {
      std::uint32_t& slot = slots_[at];
      if (slot == kEmpty) {
        slot = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(text);
        return slot;
      }
      if (texts_[slot] == text) return slot;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

  void Grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), kEmpty);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t symbol = 0; symbol < texts_.size(); ++symbol) {
      std::size_t at = Hash(texts_[symbol]) & mask;
      while (slots_[at] != kEmpty) at = (at + 1) & mask;
      slots_[at] = symbol;
    }
  }

  std::vector<std::string_view> texts_;
  std::vector<std::uint32_t> slots_;
};

// A paragraph cut into words and the blanks between them, kept apart so
// that every byte stays in some token.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (std::size_t start = 0; start < text.size();) {
    const bool blank = text[start] == ' ';
    std::size_t end = start;
    while (end < text.size() && (text[end] == ' ') == blank) ++end;
    tokens.push_back(text.substr(start, end - start));
    start = end;
  }
  return tokens;
}

class RunsBuilder {
 public:
  void Add(RunKind kind, std::string_view text) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().kind == kind) {
      runs_.back().text.append(text);
    } else {
      runs_.push_back({kind, std::string(text)});
    }
  }
  std::vector<WordRun> Take() { return std::move(runs_); }

 private:
  std::vector<WordRun> runs_;
};

bool IsChange(const WordRun& run) { return run.kind != RunKind::kSame; }

// Text kept, then a change: what went and what came in its place.
struct Piece {
  std::string same;
  std::string removed = {};
  std::string added = {};
};

// The runs as pieces: blanks alone between two changes join them ("[-a
// b-]{+c d+}", not "[-a-]{+c+} [-b-]{+d+}"), a change never runs on past a
// line end (a paragraph added whole stays on its own line, before the next
// paragraph's changes), and within a change the removed words come first.
std::vector<Piece> Pieces(const std::vector<WordRun>& runs) {
  std::vector<Piece> pieces(1);
  for (std::size_t at = 0; at < runs.size();) {
    if (!IsChange(runs[at])) {
      if (!pieces.back().removed.empty() || !pieces.back().added.empty()) pieces.emplace_back();
      pieces.back().same += runs[at++].text;
      continue;
    }
    Piece& piece = pieces.back();
    for (; at < runs.size(); ++at) {
      const WordRun& run = runs[at];
      const bool joins = !IsChange(run) && at + 1 < runs.size() && IsChange(runs[at + 1]) &&
                         run.text.find_first_not_of(' ') == std::string::npos;
      if (!IsChange(run) && !joins) break;
      if (run.kind != RunKind::kAdded) piece.removed += run.text;
      if (run.kind != RunKind::kRemoved) piece.added += run.text;
      if (run.text.find('\n') != std::string::npos) {
        ++at;
        break;
      }
    }
    pieces.push_back({});
  }
  return pieces;
}

bool StartsWithBlank(const std::string& text) { return text.size() > 1 && text.front() == ' '; }
bool EndsWithBlank(const std::string& text) { return text.size() > 1 && text.back() == ' '; }

// Blanks at the edges of a change go outside its marks where the wordings
// allow: a change begins at a word ("satisfacer [-el pago de-]{+los+}
// intereses", "activo {+y pasivo +}en"), never "satisfacer[- el pago de-]".
void SetBlanksOutside(std::vector<Piece>& pieces) {
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
    Piece& piece = pieces[k];
    std::string& next = pieces[k + 1].same;
    if (!piece.removed.empty() && !piece.added.empty()) {
      while (StartsWithBlank(piece.removed) && StartsWithBlank(piece.added)) {
        piece.same += ' ';
        piece.removed.erase(0, 1), piece.added.erase(0, 1);
      }
      while (EndsWithBlank(piece.removed) && EndsWithBlank(piece.added)) {
        next.insert(0, 1, ' ');
        piece.removed.pop_back(), piece.added.pop_back();
      }
      continue;
    }
    // Text only removed or only added slides over the blank after it.
    std::string& change = piece.removed.empty() ? piece.added : piece.removed;
    while (StartsWithBlank(change) && change.find_first_not_of(' ') != std::string::npos && next.starts_with(' ')) {
      piece.same += ' ';
      change.erase(0, 1);
      change += ' ';
      next.erase(0, 1);
    }
  }
}

std::vector<WordRun> Tidied(const std::vector<WordRun>& runs) {
  std::vector<Piece> pieces = Pieces(runs);
  SetBlanksOutside(pieces);
  RunsBuilder tidy;
  for (const Piece& piece : pieces) {
    tidy.Add(RunKind::kSame, piece.same);
    tidy.Add(RunKind::kRemoved, piece.removed);
    tidy.Add(RunKind::kAdded, piece.added);
  }
  return tidy.Take();
}

// A paragraph of a change, cut into tokens once for its pairing and its comparison.
struct Cut {
  std::vector<std::string_view> tokens;
  std::vector<std::uint32_t> symbols;  // of the tokens
  std::vector<std::uint32_t> words;    // of the words alone, sorted
};

Cut CutParagraph(std::string_view text, Symbols& symbols) {
  Cut cut{Tokens(text), {}, {}};
  cut.symbols.reserve(cut.tokens.size());
  for (std::string_view token : cut.tokens) {
    cut.symbols.push_back(symbols.Of(token));
    if (token[0] != ' ') cut.words.push_back(cut.symbols.back());
  }
  std::sort(cut.words.begin(), cut.words.end());
  return cut;
}

void CompareWords(const Cut& a, const Cut& b, RunsBuilder& runs) {
  std::size_t i = 0, j = 0;
  for (const EditKind step : ShortestEdit(a.symbols, b.symbols)) {
    if (step == EditKind::kSame) {
      runs.Add(RunKind::kSame, a.tokens[i++]);
      ++j;
    } else if (step == EditKind::kRemoved) {
      runs.Add(RunKind::kRemoved, a.tokens[i++]);
    } else {
      runs.Add(RunKind::kAdded, b.tokens[j++]);
    }
  }
}

// How alike two paragraphs are: the share of their words in common.
double Likeness(const Cut& a, const Cut& b) {
  const std::size_t total = a.words.size() + b.words.size();
  if (total == 0) return 1.0;
  std::size_t common = 0;
  for (std::size_t i = 0, j = 0; i < a.words.size() && j < b.words.size();) {
    if (a.words[i] < b.words[j]) {
      ++i;
    } else if (b.words[j] < a.words[i]) {
      ++j;
    } else {
      common += 2, ++i, ++j;
    }
  }
  return static_cast<double>(common) / static_cast<double>(total);
}

// The pairs (removed paragraph, added paragraph) of one change, in order:
// the pairing of the alike ones with the greatest likeness in all.
std::vector<std::pair<std::size_t, std::size_t>> Pairs(const std::vector<Cut>& removed, const std::vector<Cut>& added) {
  const std::size_t n = removed.size(), m = added.size();
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  if (n * m > kMostPairings) {
    for (std::size_t k = 0; k < std::min(n, m); ++k) pairs.emplace_back(k, k);
    return pairs;
  }
  std::vector<double> like(n * m);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) like[i * m + j] = Likeness(removed[i], added[j]);
  }
  // best[i][j]: the most likeness pairing removed[i..] with added[j..].
  std::vector<double> best((n + 1) * (m + 1), 0.0);
  auto at = [&](std::size_t i, std::size_t j) -> double& { return best[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      double pair = like[i * m + j] >= kLeastLikeness ? like[i * m + j] + at(i + 1, j + 1) : 0.0;
      at(i, j) = std::max({pair, at(i + 1, j), at(i, j + 1)});
    }
  }
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (like[i * m + j] >= kLeastLikeness && at(i, j) == like[i * m + j] + at(i + 1, j + 1)) {
      pairs.emplace_back(i++, j++);
    } else if (at(i, j) == at(i + 1, j)) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

void AddParagraph(RunKind kind, std::string_view paragraph, RunsBuilder& runs) {
  runs.Add(kind, paragraph);
  runs.Add(kind, "\n");
}

// One change of paragraphs: the pairs compared word by word, the others
// removed or added whole.
void CompareChange(std::span<const std::string> removed, std::span<const std::string> added, RunsBuilder& runs) {
  Symbols symbols;
  std::vector<Cut> removedCuts, addedCuts;
  for (const std::string& paragraph : removed) removedCuts.push_back(CutParagraph(paragraph, symbols));
  for (const std::string& paragraph : added) addedCuts.push_back(CutParagraph(paragraph, symbols));
  std::size_t i = 0, j = 0;
  auto flush = [&](std::size_t untilRemoved, std::size_t untilAdded) {
    for (; i < untilRemoved; ++i) AddParagraph(RunKind::kRemoved, removed[i], runs);
    for (; j < untilAdded; ++j) AddParagraph(RunKind::kAdded, added[j], runs);
  };
  for (const auto& [r, a] : Pairs(removedCuts, addedCuts)) {
    flush(r, a);
    CompareWords(removedCuts[i++], addedCuts[j++], runs);
    runs.Add(RunKind::kSame, "\n");
  }
  flush(removed.size(), added.size());
}

}  // namespace

std::vector<WordRun> WordDiff(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  Symbols symbols;
  std::vector<std::uint32_t> sa, sb;
  for (const std::string& paragraph : before) sa.push_back(symbols.Of(paragraph));
  for (const std::string& paragraph : after) sb.push_back(symbols.Of(paragraph));
  const std::vector<EditKind> script = ShortestEdit(sa, sb);
  RunsBuilder runs;
  const std::span<const std::string> a(before), b(after);
  std::size_t i = 0, j = 0;
  for (std::size_t step = 0; step < script.size();) {
    if (script[step] == EditKind::kSame) {
      AddParagraph(RunKind::kSame, a[i++], runs);
      ++j, ++step;
      continue;
    }
    std::size_t removed = 0, added = 0;
    for (; step < script.size() && script[step] != EditKind::kSame; ++step) {
      ++(script[step] == EditKind::kRemoved ? removed : added);
    }
    CompareChange(a.subspan(i, removed), b.subspan(j, added), runs);
    i += removed, j += added;
  }
  return Tidied(runs.Take());
}

std::string RebuiltWording(const std::vector<WordRun>& runs, RunKind side) {
  std::string wording;
  for (const WordRun& run : runs) {
    if (run.kind == RunKind::kSame || run.kind == side) wording += run.text;
  }
  return wording;
}

std::string PlainMarks(const std::vector<WordRun>& runs) {
  std::string marked;
  for (const WordRun& run : runs) {
    if (run.kind == RunKind::kSame) {
      marked += run.text;
      continue;
    }
    const bool removed = run.kind == RunKind::kRemoved;
    for (std::size_t start = 0; start < run.text.size();) {
      const std::size_t end = std::min(run.text.find('\n', start), run.text.size());
      if (end > start) {
        marked.append(removed ? kRemovedOpen : kAddedOpen)
            .append(run.text, start, end - start)
            .append(removed ? kRemovedClose : kAddedClose);
      }
      if (end < run.text.size()) marked += '\n';
      start = end + 1;
    }
  }
  return marked;
}

}  // namespace lexorva
