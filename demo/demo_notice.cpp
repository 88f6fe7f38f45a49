#include "demo/demo_notice.h"

#include "platform/vga/cp850.h"

namespace lexorva {

namespace {

// 70 columns, the demo texts' widest line, in the double frame of the
// program's own boxes.
constexpr auto kNotice = cp850(
    "╔════════════════════════════════════════════════════════════════════╗\r\n"
    "║ TEXTO DE DEMOSTRACIÓN                                              ║\r\n"
    "║ Prosa inventada por lexorva-library para probar el programa: no es ║\r\n"
    "║ el texto de la disposición y no tiene ningún valor jurídico.       ║\r\n"
    "║ El texto consolidado del Boletín Oficial del Estado se trae a esta ║\r\n"
    "║ carpeta con    lexorva-import --download                           ║\r\n"
    "╚════════════════════════════════════════════════════════════════════╝\r\n"
    "\r\n");

}  // namespace

std::string_view DemoNoticeBytes() { return kNotice.view(); }

}  // namespace lexorva
