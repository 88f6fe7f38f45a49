/*
 * Finds the wording a block has on a given day, compares the paragraphs of two such wordings and
 * describes the difference as a BlockChange. CompareDays runs CompareBlock over the blocks of one
 * document, with two days; CompareDocuments pairs the blocks of two documents by id, with one day.
 * Both take the titles of reforms from ReformTitle, as VersionsOf does for a block's history. The
 * pointers and views used on the way refer to the caller's documents, while the results hold
 * copies, so they can outlive those documents.
 */
#include "bulletin/block_changes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace lexorva {

namespace {

// "Artículo 49" gives "49"; "Artículo 4 bis" gives "4 bis"; a heading without
// a number gives nothing.
std::string HeadingNumber(std::string_view heading) {
  // Keeps everything from the first digit to the end of the heading. Headings numbered in words or
  // Roman numerals, such as "CAPÍTULO II", have no digit and give an empty string.
  const std::size_t digit = heading.find_first_of("0123456789");
  if (digit == std::string_view::npos) return {};
  return std::string(heading.substr(digit));
}

// Whether the change's text names the number as a word ("art. 49," and not "art. 149").
bool NamesNumber(std::string_view change, std::string_view number) {
  // A hit inside a longer number does not end the search: in "art. 149, 49" the first 49 follows a
  // 1 and is passed over, the second one counts. The number must not be empty; ReformTitle checks
  // that.
  for (std::size_t at = change.find(number); at != std::string_view::npos; at = change.find(number, at + 1)) {
    // The text is code page 850, with letters above 127. Where char is signed these are negative,
    // which isalnum does not accept, hence the cast.
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(change[at - 1]));
    const std::size_t end = at + number.size();
    const bool endsWord = end == change.size() || !std::isalnum(static_cast<unsigned char>(change[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

// The versions that took force after `from` and by `to`, one a day (the one in force that day).
std::vector<Reform> ReformsBetween(const VersionedBlock& block, const LaterChanges& laterChanges, CompactDate from,
                                   CompactDate to) {
  // The versions need not be listed by day, so the map sorts them; of two with the same day, the
  // one listed later replaces the other.
  std::map<CompactDate, const WordingVersion*> byDay;
  for (const WordingVersion& version : block.versions) {
    // The day `from` is left out because a version that took force then already belongs to the
    // first wording.
    if (version.inForce > from && version.inForce <= to) byDay[version.inForce] = &version;
  }
  std::vector<Reform> reforms;
  for (const auto& [day, version] : byDay) {
    reforms.push_back({version->norm, ReformTitle(laterChanges, version->norm, block.heading), day});
  }
  return reforms;
}

}  // namespace

std::string ReformTitle(const LaterChanges& laterChanges, const std::string& norm, const std::string& heading) {
  const auto found = laterChanges.find(norm);
  if (found == laterChanges.end() || found->second.empty()) return {};
  const std::string number = HeadingNumber(heading);
  if (!number.empty()) {
    for (const std::string& change : found->second) {
      if (NamesNumber(change, number)) return change;
    }
  }
  // The list is not empty here, as that case returned above.
  return found->second.front();
}

std::optional<BlockChange> CompareBlock(const VersionedBlock& block, const LaterChanges& laterChanges,
                                        CompactDate from, CompactDate to) {
  const WordingVersion* before = WordingOn(block, from);
  const WordingVersion* after = WordingOn(block, to);
  if (before == nullptr && after == nullptr) return std::nullopt;
  // Just the paragraphs count: a version from another provision with the same text is no change,
  // and its reform is not reported.
  if (before != nullptr && after != nullptr && before->paragraphs == after->paragraphs) return std::nullopt;
  BlockChange change{block.id, block.heading};
  change.reforms = ReformsBetween(block, laterChanges, from, to);
  if (before == nullptr) {
    change.kind = ChangeKind::kAdded;
    // The wording that first took force after the first day added it.
    const bool reformed = !change.reforms.empty();
    // With versions of 1990 and 2027 both after `from`, the block was added in 1990 by the first
    // one, while `after` holds the text of 2027.
    change.day = reformed ? change.reforms.front().inForce : after->inForce;
    change.norm = reformed ? change.reforms.front().norm : after->norm;
  } else if (after == nullptr) {
    change.kind = ChangeKind::kRepealed;
    // Day 0 stands for a block without an expiry day.
    change.day = block.expires.value_or(0);
  }
  if (before != nullptr) change.before = before->paragraphs;
  if (after != nullptr) change.after = after->paragraphs;
  return change;
}

std::vector<BlockChange> CompareDays(const DocumentVersions& document, CompactDate from, CompactDate to) {
  std::vector<BlockChange> changes;
  for (const VersionedBlock& block : document.blocks) {
    if (auto change = CompareBlock(block, document.laterChanges, from, to)) changes.push_back(std::move(*change));
  }
  return changes;
}

std::vector<BlockChange> CompareDocuments(const DocumentVersions& before, const DocumentVersions& after,
                                          CompactDate day) {
  std::map<std::string_view, const VersionedBlock*> oldBlocks;
  // The keys are views of the ids in `before`. emplace keeps the first block if an id occurs
  // twice.
  for (const VersionedBlock& block : before.blocks) oldBlocks.emplace(block.id, &block);
  std::vector<BlockChange> changes;
  for (const VersionedBlock& block : after.blocks) {
    const auto found = oldBlocks.find(block.id);
    const WordingVersion* oldWording = found == oldBlocks.end() ? nullptr : WordingOn(*found->second, day);
    const WordingVersion* newWording = WordingOn(block, day);
    // What stays in the map after this loop is what the new document lacks. The erase has to come
    // after found->second is used and before the two continues, or unchanged blocks would be
    // listed as gone.
    if (found != oldBlocks.end()) oldBlocks.erase(found);
    if (oldWording == nullptr && newWording == nullptr) continue;
    if (oldWording != nullptr && newWording != nullptr && oldWording->paragraphs == newWording->paragraphs) continue;
    BlockChange change{block.id, block.heading};
    if (oldWording == nullptr) {
      change.kind = ChangeKind::kAdded;
      change.day = newWording->inForce;
      change.norm = newWording->norm;
    } else if (newWording == nullptr) {
      change.kind = ChangeKind::kRepealed;
      change.day = block.expires.value_or(0);
    }
    // A text corrected within the same version, with equal provision and day, is a change without
    // a reform.
    if (newWording != nullptr && (oldWording == nullptr || oldWording->norm != newWording->norm ||
                                  oldWording->inForce != newWording->inForce)) {
      change.reforms.push_back({newWording->norm, ReformTitle(after.laterChanges, newWording->norm, block.heading),
                                newWording->inForce});
    }
    if (oldWording != nullptr) change.before = oldWording->paragraphs;
    if (newWording != nullptr) change.after = newWording->paragraphs;
    changes.push_back(std::move(change));
  }
  // Walks the old document and not the map, which is sorted by id, so that the gone blocks come in
  // document order. Those not in force on the day are left out.
  for (const VersionedBlock& block : before.blocks) {
    if (!oldBlocks.contains(block.id)) continue;
    const WordingVersion* oldWording = WordingOn(block, day);
    if (oldWording == nullptr) continue;
    BlockChange change{block.id, block.heading, ChangeKind::kGone};
    change.before = oldWording->paragraphs;
    changes.push_back(std::move(change));
  }
  return changes;
}

std::vector<VersionEntry> VersionsOf(const VersionedBlock& block, const LaterChanges& laterChanges) {
  // Takes in every version without a limit of days, future ones included, even where the text did
  // not change.
  std::map<CompactDate, const WordingVersion*> byDay;
  for (const WordingVersion& version : block.versions) byDay[version.inForce] = &version;
  std::vector<VersionEntry> entries;
  for (const auto& [day, version] : byDay) {
    entries.push_back({day, version->norm, ReformTitle(laterChanges, version->norm, block.heading)});
  }
  return entries;
}

}  // namespace lexorva
