#pragma once
// The other provisions a text refers to, as the library holds them: the
// texts of the current directory, found by their catalogue rows ("Ley
// 40/2015" is the row whose rank and number say so) and by the heads of
// imported texts, which give the bulletin's identifier ("BOE-A-1889-4763")
// on a line of its own or before the ELI address, within their first lines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "platform/system/files.h"
#include "programs/vuv/text_document.h"
#include "programs/vuv/text_file.h"
#include "programs/vuv/text_references.h"

namespace lexorva {

// A text read for the viewer.
struct ViewableText {
  TextDocument document;
  std::string title;  // the provision's catalogue line, or empty
  bool utf8 = false;
  std::string inForce = {};  // "vigente a 30/06/1998" for a text that is not today's law
};

class ProvisionLibrary {
 public:
  virtual ~ProvisionLibrary() = default;
  struct Answer {
    std::string dosName;  // the text's name ("12.7"); empty when the library lacks it
    std::string message;  // then: what would bring it, for the bottom row (code page 850)
  };
  virtual Answer Find(const ProvisionName& name) = 0;
  // The text of `dosName`; nothing when it cannot be read.
  virtual std::optional<ViewableText> Open(std::string_view dosName) = 0;
};

// The current directory's texts ("0", "n.p"). The heads are read once, at
// the first identifier looked for, 2 KB of each text.
class FolderLibrary final : public ProvisionLibrary {
 public:
  // `ownName` is the viewer's text ("12.2"): its pack's rows come first.
  FolderLibrary(Files& files, const Catalogue& catalogue, std::string_view home, std::string_view ownName);
  Answer Find(const ProvisionName& name) override;
  std::optional<ViewableText> Open(std::string_view dosName) override;

 private:
  void ReadHeads();
  std::optional<std::string> FromHeads(const ProvisionName& name);

  Files& files_;
  const Catalogue& catalogue_;
  std::string home_;
  int pack_ = 0;
  bool headsRead_ = false;
  std::map<std::string, std::string> heads_;  // an identifier or a title's name -> the text's name
};

// The lines of a text's head that matter: an identifier alone on its line
// ("BOE-A-1889-4763"), and the provision named at the start of its first
// line ("Ley 40/2015, de 1 de octubre"), as keys of the head index.
std::vector<std::string> HeadKeys(std::string_view head);
// The key a reference looks for: its identifier, or else its rank and number.
std::string ProvisionKey(const ProvisionName& name);

// The file as the viewer reads it (a UTF-8 one converted); nothing when it
// cannot be shown, `problem` then says why.
std::optional<ViewableText> ReadViewableText(std::string_view dosName, std::string_view home, FileProblem& problem);

}  // namespace lexorva
