#include "tools/catalogue/catalogue_source.h"

#include <cstdio>
#include <string_view>
#include <variant>

#include "platform/vga/cp850.h"

namespace lexorva::tools {

namespace {

constexpr std::size_t kRowCharacters = 76;
constexpr std::size_t kMaxRowsWithMarker = 201;

struct RowError {
  std::string message;
};

std::size_t CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) DecodeUtf8(utf8, pos);
  return count;
}

// One source line as a resource row, or what is wrong with it.
std::variant<std::string, RowError> ConvertRow(std::string_view line, bool& isEndMarker) {
  if (line.size() < 2 || line.front() != '"') return RowError{"a row starts with a double quote"};
  const std::size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return RowError{"the row's text has no closing quote"};
  const std::string_view text = line.substr(1, close - 1);
  const std::string_view rest = line.substr(close + 1);
  if (rest.size() < 2 || rest.front() != ',') return RowError{"the text is not followed by a comma and its page count"};
  const std::string_view pages = rest.substr(1);
  if (pages.size() > 3 || pages.find_first_not_of("0123456789") != std::string_view::npos) {
    return RowError{"page count '" + std::string(pages) + "' is not a number from 0 to 999"};
  }
  const Utf8Conversion converted = Utf8ToCp850(text);
  if (converted.badCharacter) {
    return RowError{"character " + std::to_string(*converted.badCharacter + 1) + " of the text is not in code page 850"};
  }
  isEndMarker = text == "fin";
  if (!isEndMarker && CountCharacters(text) != kRowCharacters) {
    return RowError{"text is " + std::to_string(CountCharacters(text)) + " characters, not 76"};
  }
  return '"' + converted.bytes + "\"," + std::string(pages) + '\r';
}

std::optional<std::string> AppendPack(const SourceFile& file, std::string& resource) {
  std::size_t rows = 0;
  int lineNumber = 0;
  bool ended = false;
  std::size_t start = 0;
  while (start < file.contents.size()) {
    std::size_t end = file.contents.find('\n', start);
    if (end == std::string::npos) end = file.contents.size();
    std::string_view line(file.contents.data() + start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = file.name + ":" + std::to_string(lineNumber) + ": ";
    if (ended) return where + "a row after the end marker";
    bool isEndMarker = false;
    auto row = ConvertRow(line, isEndMarker);
    if (auto* error = std::get_if<RowError>(&row)) return where + error->message;
    if (++rows > kMaxRowsWithMarker) return where + "more than 201 rows in the pack";
    resource += std::get<std::string>(row);
    ended = isEndMarker;
  }
  if (!ended) return file.name + ":" + std::to_string(lineNumber) + ": missing end marker \"fin\",1";
  if (rows == 1) return file.name + ":" + std::to_string(lineNumber) + ": the pack has no row before its end marker";
  return std::nullopt;
}

}  // namespace

ResourceBuild BuildCatalogueResource(const std::vector<SourceFile>& packs) {
  ResourceBuild build;
  for (const SourceFile& pack : packs) {
    if (auto error = AppendPack(pack, build.resource)) {
      build.error = std::move(error);
      build.resource.clear();
      return build;
    }
  }
  build.resource += '\x1A';
  return build;
}

std::string EmbeddingSource(const std::string& resource) {
  std::string out =
      "// Generated from data/catalogue by tools/regenerate-sources; do not edit.\n"
      "#include \"data/catalogue.h\"\n\n"
      "namespace lexorva {\n\nnamespace {\n\nconstexpr char kResource[] = {";
  for (std::size_t i = 0; i < resource.size(); ++i) {
    char byte[16];
    std::snprintf(byte, sizeof byte, "%s%d,", i % 24 == 0 ? "\n    " : "", static_cast<signed char>(resource[i]));
    out += byte;
  }
  out +=
      "\n};\n\n}  // namespace\n\n"
      "std::string_view EmbeddedCatalogueResource() { return {kResource, sizeof kResource}; }\n\n"
      "}  // namespace lexorva\n";
  return out;
}

}  // namespace lexorva::tools
