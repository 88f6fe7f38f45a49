#include "bulletin/edit_script.h"

#include <algorithm>
#include <cstddef>

namespace lexorva {

namespace {

using Symbols = std::span<const std::uint32_t>;

// How far each search for a middle snake goes: far enough for the shortest
// script of any pair of up to about 5,800 symbols, and for longer ones a
// bound on the work, (n + m) x search ~ 2^24, so that a paragraph of
// thousands of words rewritten whole does not take minutes. A search that
// stops short splits where the forward path reached furthest: the script
// still turns one sequence into the other, but may be longer than the
// shortest.
constexpr std::ptrdiff_t kSearchWork = std::ptrdiff_t{1} << 24;
constexpr std::ptrdiff_t kLeastSearch = 256;

struct Snake {
  std::ptrdiff_t x = 0, y = 0, u = 0, v = 0;  // from (x, y) to (u, v), both inclusive of the diagonal run
  std::ptrdiff_t cost = 0;                    // the edits of the whole script through it
};

// The middle snake of the shortest script: the forward search from the start
// and the backward one from the end meet on it.
Snake MiddleSnake(Symbols a, Symbols b, std::vector<std::ptrdiff_t>& forward, std::vector<std::ptrdiff_t>& backward) {
  const auto n = static_cast<std::ptrdiff_t>(a.size());
  const auto m = static_cast<std::ptrdiff_t>(b.size());
  const std::ptrdiff_t delta = n - m;
  const bool odd = (delta & 1) != 0;
  const std::ptrdiff_t most = (n + m + 1) / 2;
  const std::ptrdiff_t searched = std::min(most, std::max(kLeastSearch, kSearchWork / (n + m)));
  const std::ptrdiff_t offset = searched + 1;  // the diagonals reached: -searched - 1 to searched + 1
  forward.assign(static_cast<std::size_t>(2 * offset + 1), 0);
  backward.assign(static_cast<std::size_t>(2 * offset + 1), 0);
  auto f = [&](std::ptrdiff_t k) -> std::ptrdiff_t& { return forward[static_cast<std::size_t>(k + offset)]; };
  auto r = [&](std::ptrdiff_t k) -> std::ptrdiff_t& { return backward[static_cast<std::size_t>(k + offset)]; };
  for (std::ptrdiff_t d = 0; d <= searched; ++d) {
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && f(k - 1) < f(k + 1))) ? f(k + 1) : f(k - 1) + 1;
      std::ptrdiff_t y = x - k;
      const std::ptrdiff_t x0 = x, y0 = y;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
      f(k) = x;
      const std::ptrdiff_t back = delta - k;
      if (odd && back >= -(d - 1) && back <= d - 1 && f(k) + r(back) >= n) return {x0, y0, x, y, 2 * d - 1};
    }
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && r(k - 1) < r(k + 1))) ? r(k + 1) : r(k - 1) + 1;
      std::ptrdiff_t y = x - k;
      const std::ptrdiff_t x0 = x, y0 = y;
      while (x < n && y < m && a[static_cast<std::size_t>(n - x - 1)] == b[static_cast<std::size_t>(m - y - 1)]) {
        ++x, ++y;
      }
      r(k) = x;
      const std::ptrdiff_t ahead = delta - k;
      if (!odd && ahead >= -d && ahead <= d && r(k) + f(ahead) >= n) return {n - x, m - y, n - x0, m - y0, 2 * d};
    }
  }
  // Too far: the forward path that went furthest, as an empty snake to split at.
  std::ptrdiff_t bestX = 0, bestY = 0;
  for (std::ptrdiff_t k = -searched; k <= searched; k += 2) {
    const std::ptrdiff_t x = std::min(f(k), n), y = std::min(x - k, m);
    if (x >= 0 && y >= 0 && x + y > bestX + bestY) bestX = x, bestY = y;
  }
  if (bestX + bestY == 0 || (bestX == n && bestY == m)) {  // no progress forward: one step is sure
    bestX = std::min<std::ptrdiff_t>(1, n), bestY = bestX == 0 ? 1 : 0;
  }
  return {bestX, bestY, bestX, bestY, n + m};
}

class Differ {
 public:
  explicit Differ(std::vector<EditKind>& out) : out_(out) {}

  void Compare(Symbols a, Symbols b) {
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    Emit(EditKind::kSame, prefix);
    a = a.subspan(prefix);
    b = b.subspan(prefix);
    std::size_t suffix = 0;
    while (suffix < a.size() && suffix < b.size() && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    a = a.first(a.size() - suffix);
    b = b.first(b.size() - suffix);
    if (a.empty() || b.empty()) {
      Emit(EditKind::kRemoved, a.size());
      Emit(EditKind::kAdded, b.size());
    } else {
      const Snake snake = MiddleSnake(a, b, forward_, backward_);
      const auto x = static_cast<std::size_t>(snake.x), y = static_cast<std::size_t>(snake.y);
      const auto u = static_cast<std::size_t>(snake.u), v = static_cast<std::size_t>(snake.v);
      Compare(a.first(x), b.first(y));
      Emit(EditKind::kSame, u - x);
      Compare(a.subspan(u), b.subspan(v));
    }
    Emit(EditKind::kSame, suffix);
  }

 private:
  void Emit(EditKind kind, std::size_t count) { out_.insert(out_.end(), count, kind); }

  std::vector<EditKind>& out_;
  std::vector<std::ptrdiff_t> forward_;
  std::vector<std::ptrdiff_t> backward_;
};

// Within each change, the removals first.
void RemovalsFirst(std::vector<EditKind>& script) {
  for (std::size_t start = 0; start < script.size();) {
    if (script[start] == EditKind::kSame) {
      ++start;
      continue;
    }
    std::size_t end = start, removed = 0;
    for (; end < script.size() && script[end] != EditKind::kSame; ++end) removed += script[end] == EditKind::kRemoved;
    for (std::size_t i = start; i < end; ++i) script[i] = i - start < removed ? EditKind::kRemoved : EditKind::kAdded;
    start = end;
  }
}

}  // namespace

std::vector<EditKind> ShortestEdit(Symbols before, Symbols after) {
  std::vector<EditKind> script;
  script.reserve(before.size() + after.size());
  Differ(script).Compare(before, after);
  RemovalsFirst(script);
  return script;
}

}  // namespace lexorva
