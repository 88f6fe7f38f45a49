#pragma once
// What heads a text on the viewer's top row: for a provision's text ("0",
// "12.2") its line of the built-in catalogue, as the list shows it; for the
// report of the full-text search "Informe de resultado"; for any other file
// nothing, and the viewer shows the file's name.

#include <string>
#include <string_view>

#include "data/catalogue.h"

namespace lexorva {

// `dosName` as given to the viewer, c:\ standing for `home`. Code page 850.
std::string TextTitle(std::string_view dosName, std::string_view home);

// The catalogue the program carries, loaded once.
const Catalogue& BuiltInCatalogue();

}  // namespace lexorva
