#pragma once
// What --update says of the wording: for each provision whose document
// changed, the blocks worded otherwise between the document downloaded
// before and the one now, each with its reform and the day it took force;
// on the terminal, and in "cambios.txt" in the library with the removed and
// added words marked, which the viewer shows in colour. The name has no
// pack's number for an extension, so the program's lists of texts never
// count it.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "bulletin/block_changes.h"
#include "bulletin/provision_metadata.h"
#include "platform/error/error.h"

namespace lexorva {

inline constexpr char kChangesFileName[] = "cambios.txt";

struct ProvisionChanges {
  std::vector<std::string> texts;  // the library's texts of the provision: "10.1", "88.2"
  ProvisionMetadata metadata;      // of the new document
  CompactDate day = 0;             // the wordings compared are those in force on it
  std::vector<BlockChange> changes;
};

// The list for the terminal (UTF-8): each provision, and each block's
// heading with its reforms; nothing when no wording changed.
void PrintChanges(std::ostream& out, const std::vector<ProvisionChanges>& provisions);

// The file: its first line says it is a list of changes, then each
// provision with its texts, its blocks and their wordings marked; code page
// 850, CR LF.
std::string ChangesFileText(const std::vector<ProvisionChanges>& provisions, CompactDate today);

// Whether the file is one this program wrote: its first line says so.
bool IsChangesFile(const std::filesystem::path& file);

struct ChangesFileOutcome {
  bool ours = true;  // false: a file of that name the user wrote is there, and stays
  SystemError error;
};
// Written whole under a temporary name and renamed into place, over an
// earlier one of ours, never over a file of the user's.
ChangesFileOutcome WriteChangesFile(const std::filesystem::path& library, const std::string& bytes);

}  // namespace lexorva
