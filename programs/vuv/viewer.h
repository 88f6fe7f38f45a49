#pragma once
// The text viewer: a text file full screen, moved through with the cursor and
// page keys, searched with B and S, its parts' versions listed with V, left
// with ESC or Q.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "programs/vuv/text_document.h"
#include "screen/primitives.h"

namespace lexorva {

// Shows the file named `dosName` ("12.3", "c:\resulta.log", where c:\ is
// `home`) until the user leaves it, in the whole window. `words` are those of
// the program's last full-text search (code page 850): the text opens at the
// first line holding any of them, and they are highlighted. Returns the exit
// status: 0 when the user leaves the text, 1 when the file cannot be shown (a
// message says why and any key leaves).
// V reads the versions of an imported text's parts from the documents in
// `cacheFolder`, the import's cache.
int ViewFile(Screen& screen, Keyboard& keyboard, std::string_view dosName, std::string_view home,
             const std::vector<std::string>& words = {},
             const std::optional<std::filesystem::path>& cacheFolder = std::nullopt);

class ProvisionLibrary;
class VersionSource;

// What heads the text and what is looked for in it from the start.
struct ViewedText {
  std::string_view title;          // the provision's line, or empty for the name
  std::vector<std::string> words;  // highlighted, and S goes to the next line holding one
  bool utf8 = false;               // the file was UTF-8
  std::string inForce = {};        // "vigente a 30/06/1998" for a text that is not today's law
  // Where a reference to another provision finds it; none: it says so.
  ProvisionLibrary* library = nullptr;
  // A comparison of wordings: its removed and added words are coloured.
  bool marks = false;
  // Where V finds the versions of the part at the top of the page; none: it says so.
  VersionSource* versions = nullptr;
  // Shown from another text (a change V lists): ESC goes back to it.
  bool within = false;
};

// The key loop on a text already read; `name` heads the screen.
void ViewText(Screen& screen, Keyboard& keyboard, const TextDocument& document, std::string_view name,
              const ViewedText& text = {});

}  // namespace lexorva
