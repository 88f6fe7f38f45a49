#include "platform/vga/video_buffer.h"

namespace lexorva {

VideoBuffer::VideoBuffer() {
  for (std::size_t i = 0; i < kVideoBytes; i += 2) {
    bytes_[i] = ' ';
    bytes_[i + 1] = 0x07;
  }
}

std::uint8_t VideoBuffer::Character(int row, int column) const {
  return IsOnScreen(row, column) ? bytes_[CellOffset(row, column)] : 0;
}

std::uint8_t VideoBuffer::Attribute(int row, int column) const {
  return IsOnScreen(row, column) ? bytes_[CellOffset(row, column) + 1] : 0;
}

void VideoBuffer::SetCharacter(int row, int column, std::uint8_t character) {
  if (IsOnScreen(row, column)) bytes_[CellOffset(row, column)] = character;
}

void VideoBuffer::SetAttribute(int row, int column, std::uint8_t attribute) {
  if (IsOnScreen(row, column)) bytes_[CellOffset(row, column) + 1] = attribute;
}

}  // namespace lexorva
