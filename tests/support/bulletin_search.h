#pragma once
// For the test bulletin service: its answers, built without sockets so that
// the tests can look at them directly.
//
//   BASE?query=Q&limit=N&offset=M   each parameter optional. Q is JSON:
//     {"query":{"query_string":{"query":"..."}}}, and may carry a "range" on a
//     date field with both "gte" and "lte" (with one bound it is ignored, as
//     the service ignores it). Hits ordered by fecha_actualizacion, newest
//     first, then by identifier; offset skipped, at most limit given (50
//     when not said, -1 up to 10000, never more than 10000). No hit: "data"
//     is "" (a string). No total count anywhere.

#include <string>
#include <vector>

#include "tests/support/bulletin_documents.h"

namespace lexorva::testing::bulletin {

struct Reply {
  int status = 200;
  std::string type;  // the Content-Type
  std::string body;
};

// The service's error: XML, whatever the request's Accept said.
Reply ErrorReply(int status, const std::string& text);

// The answer to a search whose request target is `target`.
Reply SearchReply(const std::string& target, const std::vector<Document>& documents);

// The value of the target's parameter `name`, URL-decoded; `fallback`
// when it has none.
std::string Parameter(const std::string& target, const std::string& name, const std::string& fallback = "");

std::string UrlDecoded(const std::string& text);

}  // namespace lexorva::testing::bulletin
