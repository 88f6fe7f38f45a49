#pragma once
// For the test bulletin service: the invented documents it serves, as the
// search sees them, and the word analysis its text fields get.

#include <filesystem>
#include <string>
#include <vector>

namespace lexorva::testing::bulletin {

// One document of the service's folder: the head of its file, where the
// metadata stand (the search reads no further, so that a benchmark's hundreds
// of large documents are searched quickly), and the file for the whole text.
class Document {
 public:
  Document(std::string head, std::filesystem::path file);

  // The text of the first <name> element of the metadata, entities decoded;
  // empty when there is none.
  std::string Text(const std::string& name) const;
  // The codigo attribute of the first <name> element; empty when none.
  std::string Code(const std::string& name) const;
  // The codigo attributes of every <name> element (a document has many materias).
  std::vector<std::string> Codes(const std::string& name) const;
  bool Has(const std::string& name) const;
  // The whole file's text without its tags, read on first use.
  const std::string& FullText() const;

 private:
  std::size_t Find(const std::string& name, std::size_t from = 0) const;

  std::string metadata_;
  std::filesystem::path file_;
  mutable bool textRead_ = false;
  mutable std::string text_;
};

// The folder's *.xml documents, each read only as far as its head.
std::vector<Document> ReadDocuments(const std::filesystem::path& folder);

// The words of an analysed text: accents and case folded to plain lower
// ASCII (á and Á give a, ñ and Ñ give n), split at anything not a letter or
// digit.
std::vector<std::string> Words(const std::string& text);

}  // namespace lexorva::testing::bulletin
