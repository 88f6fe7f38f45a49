#include "programs/vuv/testing/versioned_document.h"

#include <map>

#include "platform/vga/cp850.h"

namespace lexorva::testing {

namespace {

std::string Version(const InventedVersion& version) {
  std::string xml = "        <version id_norma=\"" + version.norm + "\" fecha_publicacion=\"" + version.day +
                    "\" fecha_vigencia=\"" + version.day + "\">\n";
  for (std::size_t i = 0; i < version.paragraphs.size(); ++i) {
    xml += std::string("          <p class=\"") + (i == 0 ? "articulo" : "parrafo") + "\">" + version.paragraphs[i] + "</p>\n";
  }
  return xml + "        </version>\n";
}

// One change of the analysis for each block a later provision changed, as
// the analysis words it: "el art. 13", "la disposición adicional primera",
// "el CAPÍTULO I".
std::string LaterChanges(const std::string& identifier, const std::vector<InventedBlock>& blocks) {
  std::string xml;
  std::map<std::string, int> laws;
  for (const InventedBlock& block : blocks) {
    for (const InventedVersion& version : block.versions) {
      if (version.norm == identifier) continue;
      const int law = laws.emplace(version.norm, static_cast<int>(laws.size()) + 1).first->second;
      std::string what = "el " + block.heading;
      if (block.heading.starts_with("Art")) what = "el art. " + block.heading.substr(block.heading.rfind(' ') + 1);
      if (block.heading.starts_with("Disposici")) what = "la d" + block.heading.substr(1);
      xml += "          <posterior referencia=\"" + version.norm + "\">\n"
             "            <relacion codigo=\"270\">SE MODIFICA</relacion>\n"
             "            <texto>" + what + ", por Ley " + std::to_string(law) + "/" + version.day.substr(0, 4) +
             ".</texto>\n          </posterior>\n";
    }
  }
  return xml;
}

}  // namespace

std::string InventedDocument(const std::string& identifier, const std::vector<InventedBlock>& blocks) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response>\n"
                    "  <status><code>200</code><text>ok</text></status>\n  <data>\n    <metadatos>\n"
                    "      <fecha_actualizacion>20261201T101010Z</fecha_actualizacion>\n"
                    "      <identificador>" + identifier + "</identificador>\n"
                    "      <rango codigo=\"1300\">Ley</rango>\n"
                    "      <titulo>Ley 9/1978, de 27 de diciembre, inventada para probar las versiones.</titulo>\n"
                    "      <fecha_publicacion>19781229</fecha_publicacion>\n"
                    "      <fecha_vigencia>19781229</fecha_vigencia>\n"
                    "    </metadatos>\n    <analisis>\n      <referencias>\n        <posteriores>\n" +
                    LaterChanges(identifier, blocks) + "        </posteriores>\n      </referencias>\n    </analisis>\n    <texto>\n";
  for (const InventedBlock& block : blocks) {
    const std::string expires = block.expires.empty() ? "" : " fecha_caducidad=\"" + block.expires + "\"";
    xml += "      <bloque id=\"" + block.id + "\" tipo=\"precepto\" titulo=\"" + block.heading + "\"" + expires + ">\n";
    for (const InventedVersion& version : block.versions) xml += Version(version);
    xml += "      </bloque>\n";
  }
  return xml + "    </texto>\n  </data>\n</response>\n";
}

std::string InventedText(const std::string& identifier, const std::vector<InventedBlock>& blocks) {
  std::string text = "  Ley 9/1978, de 27 de diciembre, inventada para probar las versiones.\r\n\r\n" + identifier +
                     " \xC2\xB7 ELI: https://www.example.org/eli/es/l/1978/12/27/9/con\r\n"
                     "Texto consolidado \xC2\xB7 \xC3\xBAltima actualizaci\xC3\xB3n 01/12/2026\r\n\r\n";
  for (const InventedBlock& block : blocks) {
    for (const std::string& paragraph : block.versions.back().paragraphs) text += paragraph + "\r\n\r\n";
  }
  return Utf8ToCp850(text).bytes;
}

}  // namespace lexorva::testing
