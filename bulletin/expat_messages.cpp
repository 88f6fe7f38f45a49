#include "bulletin/expat_messages.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "bulletin/plain_text.h"

namespace lexorva {

namespace {

// ISO-8859-15's characters where it differs from ISO-8859-1 (the euro sign,
// Š š Ž ž Œ œ Ÿ).
constexpr std::array<std::pair<unsigned char, char32_t>, 8> kLatin9 = {{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};

}  // namespace

// `atEnd`: the fault was found with the last bytes, where a document cut
// short shows as a tag, a character or the root left open.
std::string ExpatMessage(XML_Error code, bool rootSeen, bool atEnd) {
  const bool leftOpen = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                        code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
  if (atEnd && rootSeen && leftOpen) return "el XML está cortado: termina antes de cerrar sus elementos";
  switch (code) {
    case XML_ERROR_NO_ELEMENTS: return "no hay ningún elemento XML";
    case XML_ERROR_INVALID_TOKEN: return "carácter no válido (o UTF-8 mal formado)";
    case XML_ERROR_PARTIAL_CHAR: return "carácter incompleto (UTF-8 mal formado)";
    case XML_ERROR_UNCLOSED_TOKEN: return "etiqueta sin cerrar";
    case XML_ERROR_TAG_MISMATCH: return "etiqueta de cierre que no corresponde a la abierta";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "atributo repetido";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "contenido después del elemento raíz";
    case XML_ERROR_UNDEFINED_ENTITY: return "entidad no definida";
    case XML_ERROR_UNKNOWN_ENCODING: return "codificación desconocida";
    case XML_ERROR_INCORRECT_ENCODING: return "la codificación declarada no corresponde al contenido";
    case XML_ERROR_SYNTAX: return "error de sintaxis";
    default: return std::string("XML mal formado (") + XML_ErrorString(code) + ")";
  }
}

// Windows-1252 and ISO-8859-15, which expat does not know by itself and
// Windows and older tools declare.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  // Compared in place: a callback of expat must not throw (no copy, no bad_alloc).
  const auto is = [name](std::string_view known) {
    const std::string_view given(name);
    return given.size() == known.size() && std::equal(given.begin(), given.end(), known.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
  };
  const bool windows = is("windows-1252") || is("cp1252");
  const bool latin9 = is("iso-8859-15") || is("latin-9");
  if (!windows && !latin9) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = windows ? Windows1252Character(static_cast<unsigned char>(byte)) : byte;
    info->map[byte] = c == 0 ? -1 : static_cast<int>(c);
  }
  if (latin9) {
    for (const auto& [byte, c] : kLatin9) info->map[byte] = static_cast<int>(c);
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace lexorva
