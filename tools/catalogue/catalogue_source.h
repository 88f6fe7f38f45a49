#pragma once
// Turns the readable catalogue source (one UTF-8 file per pack, a row per line
// as `"76-character text",pages`, '#' comments, `"fin",1` last) into the
// program's code page 850 resource.

#include <optional>
#include <string>
#include <vector>

namespace lexorva::tools {

struct SourceFile {
  std::string name;      // for messages: "data/catalogue/pack3.txt"
  std::string contents;  // UTF-8
};

struct ResourceBuild {
  std::string resource;              // each row followed by CR, then byte 26
  std::optional<std::string> error;  // "NAME:LINE: what is wrong", when the source is bad
};

// The packs in order; the first error stops the build.
ResourceBuild BuildCatalogueResource(const std::vector<SourceFile>& packs);

// The resource as a C++ source file defining EmbeddedCatalogueResource().
std::string EmbeddingSource(const std::string& resource);

}  // namespace lexorva::tools
