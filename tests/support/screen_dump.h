#pragma once
// Helpers for screen tests: the video buffer read back as rows of UTF-8 text
// and as attribute bytes, to compare with literals.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/clock.h"
#include "platform/terminal/display.h"
#include "platform/vga/video_buffer.h"
#include "screen/primitives.h"

namespace lexorva::testing {

// The characters of one row, columns first..last, as UTF-8.
std::string RowText(const VideoBuffer& buffer, int row, int firstColumn = 1, int lastColumn = kScreenColumns);

// Rows first..last, whole width, as UTF-8.
std::vector<std::string> RowsText(const VideoBuffer& buffer, int firstRow, int lastRow);

// The attribute bytes of one row, columns first..last, as "9F 9F 90".
std::string RowAttributes(const VideoBuffer& buffer, int row, int firstColumn, int lastColumn);

// The whole screen, one line per row, for failure messages.
std::string DumpScreen(const VideoBuffer& buffer);

// Cells of a rectangle whose attribute is not `attribute`, as "(row,col)=XX" items.
std::string CellsNotIn(const VideoBuffer& buffer, int top, int left, int bottom, int right, std::uint8_t attribute);

// `text` written n times, for long rows in literals. Const, so that " " +
// Repeat(...) copies into a new string: GCC 12 warns falsely (-Wrestrict) on
// the insert at the front that a literal plus a movable temporary makes.
const std::string Repeat(std::string_view text, int n);

// The parts end to end, for the same reason: Joined({" ", Shown(...)}) rather
// than " " + a temporary string.
std::string Joined(std::initializer_list<std::string_view> parts);

// A screen on a fresh buffer with a recording clock and display.
struct ScreenFixture {
  VideoBuffer buffer;
  RecordingClock clock;
  RecordingDisplay display;
  Screen screen{buffer, clock, display};
};

}  // namespace lexorva::testing
