#pragma once
// Whether a document the service gave is the one asked for: its metadata
// read as its bytes arrive (or from the cache), so that an error page, a
// body of nothing or another provision's document is never kept in the
// cache under the identifier asked.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error/fault.h"

namespace lexorva {

class DocumentCheck {
 public:
  explicit DocumentCheck(std::string identifier);
  ~DocumentCheck();
  DocumentCheck(const DocumentCheck&) = delete;
  DocumentCheck& operator=(const DocumentCheck&) = delete;

  // The document's next bytes; reading stops once its metadata are known.
  void Feed(std::string_view bytes);
  // The metadata are known (or the document is found wrong): no more bytes are needed.
  bool Known() const;
  // None when the document is the one asked for; otherwise why not (Spanish).
  Fault Verdict();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The same of a document kept in the cache.
Fault CheckCachedDocument(const std::filesystem::path& document, const std::string& identifier);

}  // namespace lexorva
