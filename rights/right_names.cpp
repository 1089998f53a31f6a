/*
 * Turns a right number into its display name by trying the module captions first, then the general
 * rights, then the catalog.
 */
#include "rights/right_names.h"

#include "rights/modules.h"
#include "rights/records.h"

namespace rights {

std::optional<std::string> RightName(std::int32_t rightID, const TRightList* catalog) {
  // Rights 1 to 9 index ModuleCaptions directly by their number.
  if (ModuleRightRange.Contains(rightID)) return std::string(ModuleCaptions[static_cast<std::size_t>(rightID)]);
  if (const auto general = GeneralRightCaption(rightID); !general.empty()) return std::string(general);
  // Only numbers from 1000 up are looked up in the catalog.
  if (catalog == nullptr || rightID < FirstCatalogRight) return std::nullopt;
  const TCustomRight* entry = catalog->GetC_RightByID(rightID);
  if (entry == nullptr) return std::nullopt;
  return entry->Name;
}

history::TRightNamer HistoryRightNamer(const TRightList* catalog) {
  // The lambda copies only the pointer; a number with no name gives an empty string.
  return [catalog](std::int32_t right) { return RightName(right, catalog).value_or(std::string()); };
}

}  // namespace rights
