/*
 * Copies a catalog entry into a node's state and maps that state to an icon index.
 */
#include "admin/right_tree_state.h"

#include "rights/catalog_entries.h"

namespace admin {

void TStateObj::Assign(const rights::TCustomRight& entry) {
  ID = entry.ID;
  StdDlg = entry.StammDlg;
  GroupID = entry.GroupID;
  Right = dynamic_cast<const rights::TRight*>(&entry) != nullptr;
  State = Right ? tsNone : tsGrNone;
}

int NodeImageIndex(const TStateObj& state) {
  // A ticked right that is also received gets 9 + 1 + 2 = 12.
  if (state.Right) return 9 + (state.State == tsChecked ? 1 : 0) + (state.Granted ? 2 : 0);
  int base = state.GrState == gesNone ? 0 : state.GrState == gesAll ? 1 : 2;
  // A dialog with a positive ID gets both additions and lands at 6 to 8.
  if (state.ID > 0) base += 3;
  if (state.StdDlg) base += 3;
  return base;
}

}  // namespace admin
