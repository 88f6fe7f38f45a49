#pragma once
// The changes of wording as a reader reads them, in code page 850: the
// first line says the text is a comparison ("CAMBIOS DE REDACCIÓN ..."), so
// that marks are shown as colours only in such a text; then, for each
// provision, its identifier and title and a summary line, and for each
// changed block its heading, a line for each reform (the amending
// provision, what the analysis says it did, the day it took force) and the
// wording with the removed words marked [-...-] and the added ones {+...+},
// a mark never crossing a line end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/block_changes.h"
#include "bulletin/provision_metadata.h"
#include "bulletin/word_diff.h"

namespace lexorva {

// The first words of every changes text, code page 850.
inline constexpr std::string_view kChangesMark = "CAMBIOS DE REDACCI\xE0N";

// "CAMBIOS DE REDACCIÓN del 29/12/1978 al 03/01/2027".
std::string ChangesTitle(CompactDate from, CompactDate to);

// Whether a text whose first line is this is a changes text.
bool IsChangesText(std::string_view firstLine);

struct MarkedSegment {
  RunKind kind = RunKind::kSame;
  std::string text = {};

  bool operator==(const MarkedSegment&) const = default;
};
using MarkedLine = std::vector<MarkedSegment>;

// A line's segments as its marks give them; an opening without its closing
// on the line is text as it is.
MarkedLine ParseMarkedLine(std::string_view line);

// The line with its marks.
std::string PlainLine(const MarkedLine& line);

// The wording marked, in lines of at most `width` characters counting the
// marks, broken at blanks (0: a paragraph a line).
std::vector<MarkedLine> MarkedWording(const std::vector<WordRun>& runs, std::size_t width);

// "3 bloques cambian de redacción", "1 bloque cambia de redacción", "Ningún bloque cambia de redacción".
std::string ChangesSummary(std::size_t blocks);

// A provision's lines: identifier and title, the summary, then each block
// (its heading, its reforms, its wording marked) after a blank line. The
// metadata is UTF-8 as the bulletin gives it.
std::vector<MarkedLine> ProvisionChangeLines(const ProvisionMetadata& metadata, const std::vector<BlockChange>& changes,
                                             std::size_t width);

// The lines of one block.
std::vector<MarkedLine> BlockChangeLines(const BlockChange& change, std::size_t width);

// The lines as a file the viewer shows: CR LF after each, byte 26 at the end.
std::string ChangesFileBytes(const std::vector<MarkedLine>& lines);

}  // namespace lexorva
