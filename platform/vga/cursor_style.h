#pragma once
// How the BIOS cursor shape is shown by a terminal, which knows only an
// underline and a block.

#include "platform/vga/video_buffer.h"

namespace lexorva {

enum class CursorStyle { Underline, Block };

// An underline when the shape covers no more than the three lowest of the
// eight scan lines (the DOS cursor is lines 6 to 7), a block when taller.
constexpr CursorStyle StyleOfCursor(CursorShape shape) {
  return shape.first >= 5 && shape.last >= shape.first ? CursorStyle::Underline : CursorStyle::Block;
}

// The DECSCUSR parameter for the style: steady, so that it does not fight the
// blinking that cursor_normal and cursor_visible set.
constexpr int DecscusrOf(CursorStyle style) { return style == CursorStyle::Underline ? 4 : 2; }

}  // namespace lexorva
