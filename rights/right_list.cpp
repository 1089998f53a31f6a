/*
 * Holds the rights catalog as owned entries in file order and finds entries in it by ID or by
 * constant name. Every loading path ends in the private constructor, which takes the parsed
 * entries and records the highest ID. Assign appends copies but leaves that recorded ID as it is.
 */
#include "rights/right_list.h"

#include <algorithm>

namespace rights {

TRightList::TRightList(CatalogEntries entries) : fItems(std::move(entries)) {
  // fLastID starts at 0, so a catalog whose IDs are all negative reports 0.
  for (const auto& entry : fItems) fLastID = std::max(fLastID, entry->ID);
}

TRightList TRightList::Load(const std::string& aFileName) {
  const auto bytes = ReadCatalogFile(aFileName);
  // When ReadCatalogFile gives no bytes, the result is an empty catalog, not an error.
  return bytes ? FromBytes(*bytes) : TRightList();
}

TRightList TRightList::Load(std::istream& aStream) { return FromBytes(ReadCatalogStream(aStream)); }

TRightList TRightList::FromBytes(std::span<const std::uint8_t> bytes) { return TRightList(ParseCatalog(bytes)); }

TCustomRight& TRightList::operator[](std::size_t index) {
  // Both index forms throw EListError carrying the index instead of reading past the end.
  if (index >= fItems.size()) throw EListError(static_cast<long>(index));
  return *fItems[index];
}

const TCustomRight& TRightList::operator[](std::size_t index) const {
  if (index >= fItems.size()) throw EListError(static_cast<long>(index));
  return *fItems[index];
}

void TRightList::Assign(const TRightList& Source) {
  // Entries already in the list stay; the source's copies are added after them.
  for (const auto& entry : Source.fItems) fItems.push_back(entry->AssignedCopy());
}

const TCustomRight* TRightList::GetC_RightByID(std::int32_t ID) const {
  const auto found = std::find_if(fItems.begin(), fItems.end(), [ID](const auto& entry) { return entry->ID == ID; });
  return found == fItems.end() ? nullptr : found->get();
}

const TRight* TRightList::GetRightByConstante(const std::string& CN) const {
  for (const auto& entry : fItems) {
    // Entries that are not a TRight are skipped.
    const auto* right = dynamic_cast<const TRight*>(entry.get());
    if (right != nullptr && right->ConstName == CN) return right;
  }
  return nullptr;
}

}  // namespace rights
