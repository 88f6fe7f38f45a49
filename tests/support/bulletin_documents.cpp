/*
 * Reads XML documents for tests with plain string searches instead of a parser. ReadDocuments
 * loads only the head of each file, and the Document keeps the metadata part of it, where Find
 * locates the elements that Has, Text, Code and Codes report on. The full text is read from the
 * file on the first call of FullText. Words splits a text into small letters and digits without
 * accents, so that differently written texts can be compared.
 */
#include "tests/support/bulletin_documents.h"

#include <cctype>
#include <fstream>

#include "tests/support/read_file.h"

namespace lexorva::testing::bulletin {

namespace fs = std::filesystem;

namespace {

// Metadata beyond this many bytes is not seen: an element that starts later counts as absent.
constexpr std::size_t kHeadBytes = 8192;

std::string ReadHead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the head makes the read fail, but gcount still tells how much arrived; a
  // file that cannot be opened gives an empty head.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// Goes through the text once, so decoded characters are not decoded again: "&amp;lt;" becomes
// "&lt;", not "<". Entities outside the table stay as they are.
std::string Decoded(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
        decoded += character;
        i += std::char_traits<char>::length(entity) - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) decoded += text[i];
  }
  return decoded;
}

// The attribute `name` of the tag that starts at `open`.
std::string Attribute(const std::string& xml, std::size_t open, const std::string& name) {
  const std::size_t close = xml.find('>', open);
  const std::string tag = xml.substr(open, close == std::string::npos ? std::string::npos : close - open);
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  // Skips the blank, the name, the equals sign and the quote: 6 + 3 = 9 characters for codigo. The
  // leading blank in the search keeps a longer name that ends the same way from matching.
  const std::size_t start = at + name.size() + 3;
  const std::size_t end = tag.find('"', start);
  return end == std::string::npos ? std::string() : Decoded(tag.substr(start, end - start));
}

// The plain lower letter a two-byte UTF-8 Latin-1 letter folds to, or 0.
char FoldedLatin1(unsigned char second) {
  // U+00C0 to U+00FF, that is C3 80 to C3 BF; upper and lower case share a row.
  static const char kFolded[] = "aaaaaaaceeeeiiii" "dnooooo\0ouuuuyts" "aaaaaaaceeeeiiii" "dnooooo\0ouuuuyty";
  // Zero also stands in the table at 0x97 and 0xB7, the multiplication and division signs, so they
  // separate words like any other sign.
  if (second < 0x80 || second > 0xBF) return 0;
  return kFolded[second - 0x80];
}

}  // namespace

Document::Document(std::string head, fs::path file) : file_(std::move(file)) {
  const std::size_t start = head.find("<metadatos");
  const std::size_t end = head.find("</metadatos>");
  // Without an opening tag the whole head is kept; without a closing one, as when the head was cut
  // off, everything from the opening tag on.
  metadata_ = start == std::string::npos ? head : head.substr(start, end == std::string::npos ? end : end - start);
}

std::size_t Document::Find(const std::string& name, std::size_t from) const {
  for (std::size_t at = metadata_.find("<" + name, from); at != std::string::npos;
       at = metadata_.find("<" + name, at + 1)) {
    // The character after the name must end it, or a search for "a" would stop at "<ab>".
    const char next = at + name.size() + 1 < metadata_.size() ? metadata_[at + name.size() + 1] : '\0';
    if (next == '>' || next == ' ' || next == '/') return at;
  }
  return std::string::npos;
}

bool Document::Has(const std::string& name) const { return Find(name) != std::string::npos; }

std::string Document::Text(const std::string& name) const {
  const std::size_t open = Find(name);
  if (open == std::string::npos) return {};
  const std::size_t start = metadata_.find('>', open);
  // A self-closing element has no text; going on would search for an end tag that belongs to a
  // later element.
  if (start == std::string::npos || metadata_[start - 1] == '/') return {};
  const std::size_t end = metadata_.find("</" + name + ">", start);
  return end == std::string::npos ? std::string() : Decoded(metadata_.substr(start + 1, end - start - 1));
}

std::string Document::Code(const std::string& name) const {
  const std::size_t open = Find(name);
  return open == std::string::npos ? std::string() : Attribute(metadata_, open, "codigo");
}

std::vector<std::string> Document::Codes(const std::string& name) const {
  std::vector<std::string> codes;
  for (std::size_t open = Find(name); open != std::string::npos; open = Find(name, open + 1)) {
    // An element without the attribute adds an empty string, so the list has one entry for each
    // element found.
    codes.push_back(Attribute(metadata_, open, "codigo"));
  }
  return codes;
}

const std::string& Document::FullText() const {
  if (textRead_) return text_;
  // Set before the reading, so an empty result is kept as well and the file is not read again.
  textRead_ = true;
  const std::string xml = ReadWholeFile(file_);
  bool inTag = false;
  for (const char c : xml) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
      // Both brackets become blanks, which keeps words on either side of a tag apart:
      // "uno</p><p>dos" does not turn into "unodos".
      text_ += ' ';
    } else if (!inTag) {
      text_ += c;
    }
  }
  // Entities come last: decoded earlier, a "&lt;" in the text would look like the start of a tag.
  text_ = Decoded(text_);
  return text_;
}

std::vector<Document> ReadDocuments(const fs::path& folder) {
  std::vector<Document> documents;
  std::error_code error;
  // With the error code a folder that cannot be opened gives an empty list instead of an
  // exception. The order of the entries is unspecified, so callers cannot count on it.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".xml") documents.emplace_back(ReadHead(entry.path()), entry.path());
  }
  return documents;
}

std::vector<std::string> Words(const std::string& text) {
  // The last entry is the word being built. "Año 1998." gives "ano", then "1998", and the full
  // stop opens an empty entry that is dropped at the end; repeated separators open no further
  // ones.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char letter = 0;
    if (c < 0x80 && std::isalnum(c)) {
      letter = static_cast<char>(std::tolower(c));
    } else if (c == 0xC3 && i + 1 < text.size()) {
      // Moves past the second byte of the letter, which would otherwise be taken for a separator
      // and split the word.
      letter = FoldedLatin1(static_cast<unsigned char>(text[++i]));
    }
    if (letter != 0) {
      words.back() += letter;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

}  // namespace lexorva::testing::bulletin
