#pragma once
// What V shows of a part of a text: the list of its versions, each day its
// wording changed and by which provision, and the wording before and after
// one change with the removed words marked [-...-] and the added ones
// {+...+}, as a text of its own (code page 850, CR LF).

#include <cstddef>
#include <string>
#include <vector>

#include "bulletin/block_changes.h"
#include "programs/vuv/cached_versions.h"

namespace lexorva {

// The block's versions by the day each took force, first to last, and last
// the day it went out of force (fecha_caducidad) when it did: an entry
// without a provision.
std::vector<VersionEntry> VersionEntries(const BlockVersions& versions);

// One row for each version, first to last: "  29/12/1978  redacción original",
// "  28/08/1992  BOE-A-1992-20403  SE MODIFICA el art. 13.2, ...",
// "  31/12/2011  sin vigor", cut to the width of a text's line.
std::vector<std::string> VersionRows(const std::vector<VersionEntry>& entries, const std::string& identifier);

// The version in force on the day (the last that took force by then), else the first.
std::size_t VersionOn(const std::vector<VersionEntry>& entries, CompactDate day);

// The heading, the change (its day, its provision, what the analysis says
// of it), the day of the wording before, then the wording marked; the first
// version is the original wording, unmarked.
std::string ChangeText(const BlockVersions& versions, const std::vector<VersionEntry>& entries, std::size_t chosen);

}  // namespace lexorva
