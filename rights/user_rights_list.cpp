/*
 * Keeps a user's evaluated rights as a vector of entries plus two indexes built as entries are
 * added: a key set that turns away repeated (client, right) pairs and answers CanDo without a
 * scan, and a per-module set of clients for module rights 1..moFLG. Clear resets all three
 * together so they stay in step, and SetModuleFilter rebuilds Modules from the entries.
 */
#include "rights/user_rights_list.h"

#include "rights/errors.h"

namespace rights {

const TURListEntrie& TUserRightsList::operator[](std::size_t index) const {
  if (index >= fItems.size()) throw EListError(static_cast<long>(index));
  return fItems[index];
}

bool TUserRightsList::AddEntrie(const TURListEntrie& E) {
  if (!fKeys.Insert(Key(E.Mandant, E.RightID))) return false;
  fItems.push_back(E);
  if (E.RightID >= 1 && static_cast<std::size_t>(E.RightID) < TrackedModuleRights)
    fModuleMandanten[static_cast<std::size_t>(E.RightID)].Include(E.Mandant);
  return true;
}

void TUserRightsList::Clear() {
  fItems.clear();
  fKeys.Clear();
  fModuleMandanten = {};
}

bool TUserRightsList::CanDo(std::uint8_t Mandant, std::int32_t RightID) const {
  return UserID == AdministratorID || fKeys.Contains(Key(Mandant, RightID));
}

TByteSet TUserRightsList::MandSetOfModule(TRightsPrgModules Modul) const {
  const auto module = static_cast<std::size_t>(Modul);
  // A module number outside the tracked range gives an empty set, and client 0 is still added to
  // it.
  TByteSet mandanten = module < TrackedModuleRights ? fModuleMandanten[module] : TByteSet{};
  mandanten.Include(0);
  return mandanten;
}

void TUserRightsList::SetModuleFilter() {
  Modules = EmptyModulesStr();
  for (const TURListEntrie& entry : fItems)
    if (entry.RightID >= 1 && entry.RightID <= ModuleCount)
      SetModuleLetter(ModuleLetter(entry.RightID), Modules, false);
}

}  // namespace rights
