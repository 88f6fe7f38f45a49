#include "bulletin/word_diff.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "bulletin/edit_script.h"

namespace lexorva {

namespace {

// Two paragraphs are one reworded when at least this share of their words is common.
constexpr double kLeastLikeness = 0.3;
// Above this many candidate pairs a change's paragraphs are paired in order.
constexpr std::size_t kMostPairings = 10000;

// Symbols for texts: equal texts, equal numbers.
class Symbols {
 public:
  std::uint32_t Of(std::string_view text) {
    const auto [at, added] = numbers_.try_emplace(text, static_cast<std::uint32_t>(numbers_.size()));
    return at->second;
  }

 private:
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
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

// A change is shown as what went and then what came: blanks alone between
// two changes join them ("[-a b-]{+c d+}", not "[-a-]{+c+} [-b-]{+d+}"),
// and within a change the removed words come before the added ones.
std::vector<WordRun> Tidied(const std::vector<WordRun>& runs) {
  RunsBuilder tidy;
  for (std::size_t start = 0; start < runs.size();) {
    if (!IsChange(runs[start])) {
      tidy.Add(RunKind::kSame, runs[start++].text);
      continue;
    }
    std::string removed, added;
    std::size_t end = start;
    while (end < runs.size()) {
      const WordRun& run = runs[end];
      const bool joins = !IsChange(run) && end + 1 < runs.size() && IsChange(runs[end + 1]) &&
                         run.text.find_first_not_of(' ') == std::string::npos;
      if (!IsChange(run) && !joins) break;
      if (run.kind != RunKind::kAdded) removed += run.text;
      if (run.kind != RunKind::kRemoved) added += run.text;
      ++end;
    }
    tidy.Add(RunKind::kRemoved, removed);
    tidy.Add(RunKind::kAdded, added);
    start = end;
  }
  return tidy.Take();
}

void CompareWords(std::string_view before, std::string_view after, RunsBuilder& runs) {
  const std::vector<std::string_view> a = Tokens(before), b = Tokens(after);
  Symbols symbols;
  std::vector<std::uint32_t> sa, sb;
  for (std::string_view token : a) sa.push_back(symbols.Of(token));
  for (std::string_view token : b) sb.push_back(symbols.Of(token));
  std::size_t i = 0, j = 0;
  for (const EditKind step : ShortestEdit(sa, sb)) {
    if (step == EditKind::kSame) {
      runs.Add(RunKind::kSame, a[i++]);
      ++j;
    } else if (step == EditKind::kRemoved) {
      runs.Add(RunKind::kRemoved, a[i++]);
    } else {
      runs.Add(RunKind::kAdded, b[j++]);
    }
  }
}

// How alike two paragraphs are: the share of their words in common.
double Likeness(std::string_view before, std::string_view after) {
  std::unordered_map<std::string_view, int> words;
  std::size_t total = 0, common = 0;
  for (std::string_view token : Tokens(before)) {
    if (token[0] != ' ') ++words[token], ++total;
  }
  for (std::string_view token : Tokens(after)) {
    if (token[0] == ' ') continue;
    ++total;
    auto found = words.find(token);
    if (found != words.end() && found->second > 0) --found->second, common += 2;
  }
  return total == 0 ? 1.0 : static_cast<double>(common) / static_cast<double>(total);
}

// The pairs (removed paragraph, added paragraph) of one change, in order:
// the pairing of the alike ones with the greatest likeness in all.
std::vector<std::pair<std::size_t, std::size_t>> Pairs(std::span<const std::string> removed,
                                                       std::span<const std::string> added) {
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
  std::size_t i = 0, j = 0;
  auto flush = [&](std::size_t untilRemoved, std::size_t untilAdded) {
    for (; i < untilRemoved; ++i) AddParagraph(RunKind::kRemoved, removed[i], runs);
    for (; j < untilAdded; ++j) AddParagraph(RunKind::kAdded, added[j], runs);
  };
  for (const auto& [r, a] : Pairs(removed, added)) {
    flush(r, a);
    CompareWords(removed[i++], added[j++], runs);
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
