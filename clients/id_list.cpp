/*
 * Keeps unique non-zero IDs in insertion order, with a set beside the vector so Contains needs no
 * scan.
 */
#include "clients/id_list.h"

#include "clients/text_utils.h"

namespace clients {

bool TIDList::Add(std::int32_t id) {
  if (id == 0 || !fSeen.insert(id).second) return false;
  fIDs.push_back(id);
  return true;
}

bool TIDList::Contains(std::int32_t id) const { return fSeen.contains(id); }

void TIDList::Clear() {
  fIDs.clear();
  fSeen.clear();
}

// Example: " 3, x,3,0,5" becomes 3 and 5, since parts are trimmed and unparsable, zero or repeated
// ones are skipped.
void TIDList::SetText(std::string_view text, char separator) {
  Clear();
  for (const std::string& part : SplitString(text, separator))
    if (const auto id = TryStrToInt(Trim(part))) Add(*id);
}

std::string TIDList::GetText(char separator) const {
  std::string text;
  for (const std::int32_t id : fIDs) {
    if (!text.empty()) text += separator;
    text += std::to_string(id);
  }
  return text;
}

}  // namespace clients
