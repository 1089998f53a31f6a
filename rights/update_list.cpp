/*
 * Keeps the edited rights as owned items and builds the list of granted ones on demand.
 */
#include "rights/update_list.h"

namespace rights {

const TUpdObj* TUpdList::GetRight(std::int32_t id) const {
  for (const auto& item : fItems)
    if (item->RightID == id) return item.get();
  return nullptr;
}

const std::vector<const TUpdObj*>& TUpdList::InsertItems() const {
  // Built at the first call and cached; items added after that stay out of the cache until Clear.
  if (!fInsertItems) {
    fInsertItems.emplace();
    for (const auto& item : fItems)
      if (item->Allow) fInsertItems->push_back(item.get());
  }
  return *fInsertItems;
}

void TUpdList::Clear() {
  fItems.clear();
  fInsertItems.reset();
}

}  // namespace rights
