#pragma once
// The state of a user's rights for one client taken from the rights file, as
// the user page's rights tree answers it (GetRightState): 2 when the right is
// ticked for the user, plus 1 when the user receives it through a group or
// an equivalent user. For the user's rights list without the window.
#include <cstdint>
#include <unordered_set>

#include "rights/rechte_datei.h"

namespace reports {

class TUserRightStates {
 public:
  TUserRightStates(const rights::TRechteDatei& file, std::int32_t userID, std::uint8_t client);
  std::uint8_t operator()(std::int32_t rightID) const;

 private:
  std::unordered_set<std::int32_t> fAssigned;
  std::unordered_set<std::int32_t> fGranted;
};

}  // namespace reports
