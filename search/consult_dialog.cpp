#include "search/consult_dialog.h"

#include <string>

#include "search/catalogue_search.h"
#include "search/full_text_search.h"
#include "search/list_query_dialog.h"
#include "search/scope_menu.h"
#include "search/strings_dialog.h"

namespace lexorva {

NextStep RunConsultDialog(SearchContext& c, int pack) {
  const auto scope = RunScopeMenu(c.screen, c.keyboard);
  if (!scope) return NextStep::RedrawPage();
  if (*scope == SearchScope::Catalogue) {
    RunListQueryDialog(c.screen, c.keyboard, c.state.listQuery);
    return CatalogueSearch(c, pack);
  }
  // The pattern "*.p": without a text of the pack there is nothing to search.
  if (!c.files.HasFileWithExtension(std::to_string(pack))) return NextStep::RedrawPage();
  c.state.searchStrings = RunStringsDialog(c.screen, c.keyboard);
  return FullTextSearch(c, pack);
}

}  // namespace lexorva
