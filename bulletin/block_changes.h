#pragma once
// What changed in a document's wording between two days, block by block:
// the blocks whose wording differs, each with the reforms that took force
// in between and both wordings; and a block's history, each day its wording
// changed and by which provision.

#include <optional>
#include <string>
#include <vector>

#include "bulletin/document_versions.h"

namespace lexorva {

enum class ChangeKind {
  kChanged,   // in force on both days, worded otherwise
  kAdded,     // not yet in force on the first day: added by `norm`, in force from `day`
  kRepealed,  // out of force by the second day: fecha_caducidad `day`
  kGone,      // in the first document and not in the second (two documents compared)
};

struct Reform {
  std::string norm = {};      // id_norma
  std::string title = {};     // what the analysis says it did, code page 850; empty when it does not name it
  CompactDate inForce = 0;

  bool operator==(const Reform&) const = default;
};

struct BlockChange {
  std::string id = {};
  std::string heading = {};  // "Artículo 49"
  ChangeKind kind = ChangeKind::kChanged;
  CompactDate day = 0;  // of an added block, the day it took force; of a repealed one, its fecha_caducidad
  std::string norm = {};     // of an added block, the provision that added it
  std::vector<Reform> reforms = {};         // the new wordings that took force after the first day, by day
  std::vector<std::string> before = {};     // the paragraphs on the first day (none for an added block)
  std::vector<std::string> after = {};      // on the second (none for a repealed or gone one)
};

// The block's change between the days (`from` before `to`), when its wording differs.
std::optional<BlockChange> CompareBlock(const VersionedBlock& block, const LaterChanges& laterChanges,
                                        CompactDate from, CompactDate to);

// Every block whose wording differs between the days, in the document's order.
std::vector<BlockChange> CompareDays(const DocumentVersions& document, CompactDate from, CompactDate to);

// Two documents of one provision (the one downloaded before and the one
// now), each block's wording in force on the day: the blocks worded
// otherwise, added (kAdded, with the new wording's norm and day) or gone, in
// the new document's order and then the gone ones. Reforms: the new
// wording's provision and day, when it is another version than the old one.
std::vector<BlockChange> CompareDocuments(const DocumentVersions& before, const DocumentVersions& after,
                                          CompactDate day);

// What the analysis says the provision did: of its later changes, the one
// that names the block's number ("art. 49" for "Artículo 49"), else its first.
std::string ReformTitle(const LaterChanges& laterChanges, const std::string& norm, const std::string& heading);

struct VersionEntry {
  CompactDate day = 0;  // the day the wording took force
  std::string norm = {};
  std::string title = {};    // as ReformTitle

  bool operator==(const VersionEntry&) const = default;
};

// The block's wordings by the day they took force, first to last (of two the
// same day, the one in force).
std::vector<VersionEntry> VersionsOf(const VersionedBlock& block, const LaterChanges& laterChanges);

}  // namespace lexorva
