#pragma once
// Where the report of the last full-text search is kept: one file for all
// packs, written by the search, opened from each pack's results entry and
// named as the report by the viewer.

namespace lexorva {

inline constexpr char kResultReport[] = "c:\\resulta.log";

}  // namespace lexorva
