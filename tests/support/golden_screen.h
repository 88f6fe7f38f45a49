#pragma once
// Whole-screen checks: the video buffer, every cell's character and
// attribute, compared with a reviewed file under testdata/screens/, so that a
// stray cell anywhere on the screen shows. With LEXORVA_GENERATE=1 in the
// environment the file is written from the buffer instead, for the change to
// be reviewed in the diff.

#include <string>
#include <string_view>

#include "platform/vga/video_buffer.h"

namespace lexorva::testing {

// The screen as the golden files hold it: "|"-fenced rows of characters as
// UTF-8, then rows of attributes, two hex digits a cell.
std::string GoldenScreenText(const VideoBuffer& buffer);

// How `actual` differs from `expected` (both as GoldenScreenText makes
// them), cell by cell; empty when they are the same.
std::string GoldenScreenDifferences(std::string_view expected, std::string_view actual);

// A test failure naming the rows and cells that differ from
// testdata/screens/NAME.txt (or a missing file); the file rewritten when
// LEXORVA_GENERATE=1.
void ExpectGoldenScreen(const VideoBuffer& buffer, const std::string& name);

}  // namespace lexorva::testing
