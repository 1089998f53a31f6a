#pragma once
// TPanelHost: what the user and the group panel may ask of the window that
// holds them. The panels edit the open file; the window owns it and the one
// flag that says it holds changes not yet saved.
#include <cstdint>

#include "rights/rechte_datei.h"

namespace admin {

class TPanelHost {
 public:
  virtual rights::TRechteDatei& OpenFile() = 0;
  // Only the administrator edits users and group names.
  virtual bool Admin() const = 0;
  // Says that a change was stored in the open file and awaits saving.
  virtual void MarkChanged() = 0;
  // Users or groups were added, removed, renamed or regrouped: the window's
  // lists show them anew and keep their selection.
  virtual void RecordsChanged() = 0;
  // A group's rights were stored: its members shown elsewhere receive others.
  virtual void GroupRightsChanged(std::int32_t groupID) = 0;
  // The user or group now in the panel is selected in the window's lists.
  virtual void SelectInLists(bool user, std::int32_t id) = 0;

 protected:
  ~TPanelHost() = default;
};

}  // namespace admin
