#pragma once
// Invented documents of the bulletin, in the form its consolidated-text
// service gives them, with the imported text that heads as the import writes
// it: for the tests and the benchmark of V.

#include <string>
#include <vector>

namespace lexorva::testing {

struct InventedVersion {
  std::string norm;  // id_norma
  std::string day;   // fecha_vigencia (and fecha_publicacion), "19781229"
  std::vector<std::string> paragraphs;  // UTF-8
};

struct InventedBlock {
  std::string id;
  std::string heading;  // the titulo: "Artículo 13"
  std::vector<InventedVersion> versions;
  std::string expires = {};  // fecha_caducidad, when it went out of force
};

// "BOE-A-1978-90001", its later changes naming each norm after the first
// ("SE MODIFICA el art. 13, por Ley 1/1992"), the blocks; UTF-8.
std::string InventedDocument(const std::string& identifier, const std::vector<InventedBlock>& blocks);

// The text an import writes from it: the title, the identifier with its ELI
// address, the day it is as in force on, then each block's last wording, its
// heading first; code page 850, CR LF.
std::string InventedText(const std::string& identifier, const std::vector<InventedBlock>& blocks);

}  // namespace lexorva::testing
