/*
 * Sends the chosen scope down one of two ways, each of which stores its words in the shared state
 * before its search reads them; leaving early leaves that state alone.
 */
#include "search/consult_dialog.h"

#include <string>

#include "platform/system/failure.h"
#include "search/catalogue_search.h"
#include "search/full_text_search.h"
#include "search/list_query_dialog.h"
#include "search/scope_menu.h"
#include "search/strings_dialog.h"

namespace lexorva {

NextStep RunConsultDialog(SearchContext& c, int pack) {
  const auto scope = RunScopeMenu(c.devices.screen, c.devices.keyboard);
  if (!scope) return NextStep::RedrawPage();
  if (*scope == SearchScope::Catalogue) {
    RunListQueryDialog(c.devices.screen, c.devices.keyboard, c.state.listQuery);
    return CatalogueSearch(c, pack);
  }
  // The pattern "*.p": without a text of the pack there is nothing to search.
  const Listing texts = c.devices.files.NamesWithExtension(std::to_string(pack), 1);
  // Tested before the names are: a folder that failed to list can also come back without names,
  // and would then pass for a pack without texts.
  if (!texts.error.Ok()) throw FileFailure("no se puede leer la carpeta de los textos", texts.error);
  if (texts.names.empty()) return NextStep::RedrawPage();
  c.state.searchStrings = RunStringsDialog(c.devices.screen, c.devices.keyboard);
  return FullTextSearch(c, pack);
}

}  // namespace lexorva
