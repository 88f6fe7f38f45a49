#pragma once
// What a download is asked to bring, and how it reaches the service: what
// the command reads from its arguments and environment and the run takes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "download/bulletin_client.h"

namespace lexorva {

struct DownloadRequest {
  bool update = false;                    // ask whether each cached document changed
  std::vector<std::string> texts;         // the rows named ("0", "10.1"); empty for all that lack their text
  std::optional<std::string> identifier;  // --id: this provision, for the one text of --as
};

struct DownloadSettings {
  BulletinSettings service;
  std::optional<std::filesystem::path> cache;  // none when no folder can be told
  bool terminal = false;                       // the progress is one line rewritten in place
  int columns = 80;
};

}  // namespace lexorva
