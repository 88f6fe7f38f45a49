#include "tests/support/captured_screen.h"

#include <array>
#include <cstdio>
#include <optional>
#include <regex>

namespace lexorva::testing {
namespace {

// A colour as the terminal was told it: its default, one of the 256, or red,
// green and blue.
struct TerminalColour {
  enum class Kind { Default, Indexed, Direct } kind = Kind::Default;
  std::array<int, 3> value{};  // the index alone, or red, green, blue
  friend bool operator==(const TerminalColour&, const TerminalColour&) = default;
};

std::string Named(const TerminalColour& colour) {
  if (colour.kind == TerminalColour::Kind::Indexed) return std::to_string(colour.value[0]);
  return std::to_string(colour.value[0]) + "," + std::to_string(colour.value[1]) + "," + std::to_string(colour.value[2]);
}

// The sixteen VGA colours as xterm's 256 colours show them (the nearest of
// 16..255) and in direct colour; register 1 is left out, being the program's.
constexpr std::array<int, 16> kIndexed = {16, -1, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
constexpr std::array<std::array<int, 3>, 16> kDirect = {{{0, 0, 0},      {-1, -1, -1},   {0, 170, 0},    {0, 170, 170},
                                                         {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                                         {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                                         {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255}}};

// What the SGR sequences so far set: the colours and the styles (bit N for SGR N, 1..9).
struct Pen {
  TerminalColour foreground, background;
  unsigned styles = 0;
};

struct Cell {
  std::string glyph = " ";
  Pen pen;
  bool compared = false;  // shown by the capture, and not masked
};

constexpr unsigned kBlink = 1u << 5 | 1u << 6;

// SGR 38 or 48 and what follows at `at`: 5;N or 2;R;G;B. Moves `at` past it.
TerminalColour ExtendedColour(const std::vector<int>& codes, std::size_t& at) {
  TerminalColour colour;
  if (at + 2 < codes.size() && codes[at + 1] == 5) {
    colour = {TerminalColour::Kind::Indexed, {codes[at + 2], 0, 0}};
    at += 2;
  } else if (at + 4 < codes.size() && codes[at + 1] == 2) {
    colour = {TerminalColour::Kind::Direct, {codes[at + 2], codes[at + 3], codes[at + 4]}};
    at += 4;
  } else {
    colour = {TerminalColour::Kind::Indexed, {-1, 0, 0}};  // a form we cannot name
    at = codes.size();
  }
  return colour;
}

void ApplySgr(const std::vector<int>& codes, Pen& pen) {
  for (std::size_t at = 0; at < codes.size(); ++at) {
    const int code = codes[at];
    if (code == 0) {
      pen = {};
    } else if (code >= 1 && code <= 9) {
      pen.styles |= 1u << code;
    } else if (code >= 21 && code <= 29) {
      const int cleared = code == 21 || code == 22 ? 1 : code - 20;
      pen.styles &= ~(1u << cleared);
      if (code == 22) pen.styles &= ~(1u << 2);
      if (code == 25) pen.styles &= ~kBlink;
    } else if (code == 38) {
      pen.foreground = ExtendedColour(codes, at);
    } else if (code == 48) {
      pen.background = ExtendedColour(codes, at);
    } else if (code == 39) {
      pen.foreground = {};
    } else if (code == 49) {
      pen.background = {};
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
      pen.foreground = {TerminalColour::Kind::Indexed, {-1, 0, 0}};  // the themed colours: no VGA colour
    } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
      pen.background = {TerminalColour::Kind::Indexed, {-1, 0, 0}};
    }
  }
}

std::vector<int> SgrCodes(std::string_view parameters) {
  std::vector<int> codes{0};
  for (const char c : parameters) {
    if (c == ';' || c == ':') {
      codes.push_back(0);
    } else if (c >= '0' && c <= '9' && codes.back() < 100000) {
      codes.back() = codes.back() * 10 + (c - '0');
    }
  }
  return codes;
}

// One row of the capture as cells (past its end, blanks not compared). tmux
// writes only what changes from the cell before, the last row's included:
// `pen` goes on from row to row.
std::vector<Cell> RowCells(std::string_view line, int columns, Pen& pen) {
  std::vector<Cell> cells;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == '\x1b' && at + 1 < line.size() && line[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < line.size() && (line[end] < 0x40 || line[end] > 0x7E)) ++end;
      if (end < line.size() && line[end] == 'm') ApplySgr(SgrCodes(line.substr(at + 2, end - at - 2)), pen);
      at = end + 1;
      continue;
    }
    std::size_t next = at + 1;
    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    cells.push_back({std::string(line.substr(at, next - at)), pen, true});
    at = next;
  }
  cells.resize(static_cast<std::size_t>(columns));
  return cells;
}

// Register 1's colour: the first colour that is none of the other fifteen.
struct Register1 {
  std::optional<TerminalColour> colour;
  bool second = false;  // another such colour was met: no VGA shows both
};

std::optional<int> SlotOf(const TerminalColour& colour, Register1& register1) {
  if (colour.kind == TerminalColour::Kind::Default) return std::nullopt;
  if (colour.kind == TerminalColour::Kind::Indexed && colour.value[0] < 16) return std::nullopt;
  for (int slot = 0; slot < 16; ++slot) {
    const bool same = colour.kind == TerminalColour::Kind::Indexed
                          ? colour.value[0] == kIndexed[static_cast<std::size_t>(slot)]
                          : colour.value == kDirect[static_cast<std::size_t>(slot)];
    if (same) return slot;
  }
  // Direct colour lifts black to 1,1,1: the terminal's 0..7 are its themed colours.
  if (colour.kind == TerminalColour::Kind::Direct && colour.value == std::array<int, 3>{1, 1, 1}) return 0;
  if (!register1.colour) register1.colour = colour;
  if (*register1.colour == colour) return 1;
  register1.second = true;
  return std::nullopt;
}

struct BitSeven {
  bool blinks = false;
  bool brightBackground = false;
};

// A blank's foreground shows nowhere: the terminal may have erased the cell
// in the background's colour alone, so it is written "." when not told.
bool ForegroundUnseen(const Cell& cell) {
  return cell.glyph == " " && cell.pen.foreground.kind == TerminalColour::Kind::Default;
}

std::string AttributeOf(const Cell& cell, Register1& register1, BitSeven& bit7) {
  if (!cell.compared) return "..";
  const bool unseen = ForegroundUnseen(cell);
  const std::optional<int> foreground = unseen ? 0 : SlotOf(cell.pen.foreground, register1);
  const std::optional<int> background = SlotOf(cell.pen.background, register1);
  const bool blinks = (cell.pen.styles & kBlink) != 0;
  if (!foreground || !background || (cell.pen.styles & ~kBlink) != 0 || (blinks && *background >= 8)) return "??";
  bit7.blinks = bit7.blinks || blinks;
  bit7.brightBackground = bit7.brightBackground || *background >= 8;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(*background << 4 | *foreground | (blinks ? 0x80 : 0)));
  if (unseen) hex[1] = '.';
  return hex;
}

void Mask(std::vector<Cell>& cells, const CaptureMask& mask) {
  std::string text;
  std::vector<std::size_t> cellAt;  // the cell each byte of `text` belongs to
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    text += cells[cell].glyph;
    cellAt.resize(text.size(), cell);
  }
  const std::regex pattern(mask.pattern);
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match) {
    if (match->length() == 0) continue;
    const std::size_t first = cellAt[static_cast<std::size_t>(match->position())];
    const std::size_t last = cellAt[static_cast<std::size_t>(match->position() + match->length() - 1)];
    const std::string shown = "[" + mask.name + "]";
    for (std::size_t cell = first; cell <= last; ++cell) {
      const std::size_t offset = cell - first;
      cells[cell].glyph = offset < shown.size() ? std::string(1, shown[offset]) : "·";
      cells[cell].compared = false;
    }
  }
}

std::string BitSevenLine(const BitSeven& bit7) {
  if (bit7.blinks && bit7.brightBackground) return "bit 7: blinks and bright background";
  if (bit7.blinks) return "bit 7: blinks";
  if (bit7.brightBackground) return "bit 7: bright background";
  return "bit 7: unused";
}

}  // namespace

std::string GoldenFormOfCapture(std::string_view capture, const std::vector<CaptureMask>& masks, CaptureShape shape) {
  std::vector<std::vector<Cell>> rows;
  Pen pen;
  while (static_cast<int>(rows.size()) < shape.rows) {
    const std::size_t end = capture.find('\n');
    rows.push_back(RowCells(capture.substr(0, end), shape.columns, pen));
    capture = end == std::string_view::npos ? std::string_view() : capture.substr(end + 1);
  }
  for (std::vector<Cell>& row : rows) {
    for (const CaptureMask& mask : masks) Mask(row, mask);
  }
  std::string out;
  for (const std::vector<Cell>& row : rows) {
    out += "|";
    for (const Cell& cell : row) out += cell.glyph;
    out += "|\n";
  }
  out += "attributes\n";
  Register1 register1;
  BitSeven bit7;
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) out += AttributeOf(cell, register1, bit7);
    out += "\n";
  }
  out += "colour 1: " + (register1.colour ? Named(*register1.colour) : std::string("unused")) +
         (register1.second ? " and another" : "") + "\n";
  return out + BitSevenLine(bit7) + "\n";
}

}  // namespace lexorva::testing
