/*
 * Opens one listed text and runs the scan over it, throwing when either step fails.
 */
#include "textscan/listed_text_scan.h"

#include "platform/system/failure.h"

namespace lexorva {

bool TextHoldsEveryWord(Files& files, const ListedText& text, TextScan& scan) {
  const Opened<InputFile> file = files.OpenForReading(text.name);
  if (!file) throw FileFailure("no se puede abrir un texto del pack", file.error);
  const TextScan::Outcome outcome = scan.Scan(*file);
  // Tested before the return, which would otherwise report a failed read as a text without the
  // words.
  if (outcome == TextScan::Outcome::ReadError) {
    throw FileFailure("no se puede leer un texto del pack", scan.ReadError());
  }
  return outcome == TextScan::Outcome::Found;
}

}  // namespace lexorva
