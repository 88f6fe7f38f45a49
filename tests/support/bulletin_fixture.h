/*
 * Keeps a small table of made-up documents and writes them out as XML files that ReadDocuments can
 * load. WriteFixtureDocuments goes through the table, has FixtureXml build one complete response
 * per row and stores it in the test's temporary folder. The rows are compile-time constants, so
 * tests also read the table itself to work out which hits they expect. Changing a row therefore
 * changes what the search tests must find.
 */
#pragma once
// For the bulletin service's tests: five invented documents in the
// service's form, among them two of one number (a state organic law and a
// regional law) and one without a number. Newest update first they are
// 90001, 90003, 90004 and 90002 (one day: by identifier), 90005.

#include <string>

#include "tests/support/temp_folder.h"

namespace lexorva::testing::bulletin {

// The strings go into the XML exactly as they stand, so a title with an ampersand has to carry it
// as an entity already, as the law of 1957 does.
struct FixtureDocument {
  // Also names the file. The tests find a row by the last five digits, so these must differ
  // between rows.
  const char* id;
  // Compared as text when hits are sorted, so a bare day and a day with a time can stand side by
  // side: "20261008T073957Z" sorts after "20240101" at the fourth digit.
  const char* updated;
  const char* ambito;  // codigo and text
  const char* rango;
  const char* number;  // "" for none: the element is left out
  // One day for fecha_disposicion, fecha_publicacion and fecha_vigencia, so a test cannot tell
  // these three apart by value.
  const char* day;
  const char* title;
  const char* spent;  // vigencia_agotada
  const char* materias;
  const char* text;
};

inline constexpr FixtureDocument kFixtureDocuments[] = {
    {"BOE-A-2018-90001", "20261008T073957Z", "<ambito codigo=\"1\">Estatal</ambito>",
     "<rango codigo=\"1290\">Ley Orgánica</rango>", "3/2018", "20181205",
     "Ley Orgánica 3/2018, de 5 de diciembre, de Protección de Datos de prueba.", "N",
     "<materia codigo=\"6980\">Tribunales</materia><materia codigo=\"1616\">Constitución</materia>",
     "Texto inventado con zarzamora."},
    {"BOE-A-2019-90002", "20200101", "<ambito codigo=\"2\">Autonómico</ambito>", "<rango codigo=\"1300\">Ley</rango>",
     "3/2018", "20180310", "Ley 3/2018, de 10 de marzo, de la energía eólica de prueba.", "S", "",
     "Texto inventado de una ley autonómica."},
    {"BOE-A-2019-90003", "20240101", "<ambito codigo=\"1\">Estatal</ambito>",
     "<rango codigo=\"1320\">Real Decreto-ley</rango>", "6/2019", "20190301",
     "Real Decreto-ley 6/2019, de 1 de marzo, de medidas URGENTES de ENERGÍA.", "N", "", "Texto inventado del decreto."},
    {"BOE-A-1957-90004", "20200101", "<ambito codigo=\"1\">Estatal</ambito>", "<rango codigo=\"1300\">Ley</rango>", "",
     "19570608", "Ley de 8 de junio de 1957, de montes &amp; bosques.", "N", "", "Texto inventado de los montes."},
    {"BOE-A-2015-90005", "20150101", "<ambito codigo=\"1\">Estatal</ambito>", "<rango codigo=\"1350\">Orden</rango>",
     "", "20150105", "Orden de 5 de enero de 2015, de prueba.", "N", "", "Texto inventado de la orden."},
};

inline std::string FixtureXml(const FixtureDocument& d) {
  // The pointer is read here, so a row without a number needs an empty string, not a null pointer.
  const std::string number = *d.number ? std::string("<numero_oficial>") + d.number + "</numero_oficial>" : "";
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<response><status><code>200</code>"
                     "<text>ok</text></status><data>\n<metadatos><identificador>") +
         d.id + "</identificador>" + d.ambito + "<departamento codigo=\"7723\">Jefatura del Estado</departamento>" +
         d.rango + "<fecha_disposicion>" + d.day + "</fecha_disposicion>" + number + "<titulo>" + d.title +
         "</titulo><diario>Boletín Oficial del Estado</diario><fecha_publicacion>" + d.day +
         "</fecha_publicacion><diario_numero>294</diario_numero><fecha_vigencia>" + d.day +
         "</fecha_vigencia><vigencia_agotada>" + d.spent +
         "</vigencia_agotada><estado_consolidacion codigo=\"3\">Finalizado</estado_consolidacion>" + d.materias +
         "<url_eli>https://example.invalid/eli/" + d.id + "</url_eli><url_html_consolidada>https://example.invalid/" +
         d.id + "</url_html_consolidada><fecha_actualizacion>" + d.updated +
         "</fecha_actualizacion></metadatos>\n<texto><bloque id=\"a1\" tipo=\"precepto\"><version><p>" + d.text +
         "</p></version></bloque></texto></data></response>\n";
}

// The five documents written into `folder`.
inline void WriteFixtureDocuments(const TempFolder& folder) {
  for (const FixtureDocument& document : kFixtureDocuments) {
    folder.Write(std::string(document.id) + ".xml", FixtureXml(document));
  }
}

}  // namespace lexorva::testing::bulletin
