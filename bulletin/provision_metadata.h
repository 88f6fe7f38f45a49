#pragma once
// What the bulletin says about a provision, as it gives it (UTF-8), and its
// dates written AAAAMMDD.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexorva {

struct ProvisionMetadata {
  std::string identifier;  // "BOE-A-1985-12666"
  std::string rank;        // "Ley Orgánica"
  std::string date;        // fecha_disposicion, "19850701"
  std::string number;      // numero_oficial, "6/1985"; empty when it has none
  std::string title;
  std::string publication = {};  // fecha_publicacion, the day the bulletin published it
  std::string repealed = {};     // estatus_derogacion: "S" for a provision repealed
  std::string repealDate = {};   // fecha_derogacion
  std::string spent = {};        // vigencia_agotada: "S" for one whose force has run out
  std::string updated = {};      // fecha_actualizacion: the consolidation's last update, AAAAMMDD maybe with the time
  std::string eli = {};          // url_eli, its European Legislation Identifier address
  // The analysis's later changes (`posteriores`), "SE MODIFICA el art. 49, por ...":
  // the first few kept, all counted.
  std::vector<std::string> laterChanges = {};
  std::size_t laterChangeCount = 0;

  bool Empty() const { return identifier.empty() && rank.empty() && date.empty() && number.empty() && title.empty(); }
};

// How many of the later changes are kept to be named.
inline constexpr std::size_t kLaterChangesKept = 5;

// A day as the number AAAAMMDD (19850701), so that days compare as numbers.
using CompactDate = int;

// "19850701" gives 19850701; anything but eight digits naming a real day, nothing.
std::optional<CompactDate> ParseCompactDate(std::string_view text);

// "1998-06-30" (the command line's form) gives 19980630.
std::optional<CompactDate> ParseIsoDate(std::string_view text);

// Written AAAA-MM-DD, whether or not such a day exists ("2024-02-30").
bool LooksLikeIsoDate(std::string_view text);

}  // namespace lexorva
