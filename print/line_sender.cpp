#include "print/line_sender.h"

namespace lexorva {

namespace {

constexpr int kLineWidth = 80;
// Bytes that take no column are sent in pieces of this size at most.
constexpr std::size_t kPieceSize = 4096;

bool Counts(char byte) { return static_cast<unsigned char>(byte) >= 32; }

// The column after bytes that hold no line end but those the sender put in.
int ColumnAfter(int column, std::string_view bytes) {
  for (const char byte : bytes) {
    if (byte == '\n') column = 0;
    if (Counts(byte)) ++column;
  }
  return column;
}

}  // namespace

void LineSender::QueueLineEnd() {
  queued_ += "\r\n";
  queuedColumn_ = 0;
}

PrinterStatus LineSender::Flush() {
  const SendResult result = printer_.Send(queued_);
  column_ = ColumnAfter(column_, std::string_view(queued_).substr(0, result.accepted));
  queued_.clear();
  queuedColumn_ = column_;
  return result.status;
}

// Each printed line goes to the printer as soon as it is whole.
LineOutcome LineSender::SendLine(TextLines& text) {
  queuedColumn_ = column_;
  const std::optional<std::size_t> length = text.ShortLength(kLineWidth);
  if (column_ >= kLineWidth || (length && column_ + static_cast<int>(*length) > kLineWidth)) QueueLineEnd();
  for (std::string_view piece = text.NextPiece(); !piece.empty(); piece = text.NextPiece()) {
    for (const char byte : piece) {
      queued_ += byte;
      const bool lineFull = Counts(byte) && ++queuedColumn_ >= kLineWidth;
      if (lineFull) QueueLineEnd();
      if (!lineFull && queued_.size() < kPieceSize) continue;
      if (const PrinterStatus status = Flush(); status != PrinterStatus::Sent) return {status};
      if (lineFull && goOn_ && !goOn_()) return {PrinterStatus::Sent, true};
    }
  }
  QueueLineEnd();
  return {Flush()};
}

}  // namespace lexorva
