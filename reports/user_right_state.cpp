/*
 * Collects a user's assigned and granted rights for one client into two sets once, so each state
 * query is two set lookups.
 */
#include "reports/user_right_state.h"

namespace reports {

TUserRightStates::TUserRightStates(const rights::TRechteDatei& file, std::int32_t userID, std::uint8_t client) {
  for (const std::int32_t id : file.AssRightList().RightIDsFromUsGr(true, userID, client)) fAssigned.insert(id);
  rights::IntList granted;
  file.GetGrantedRightsList(userID, granted, client);
  for (const std::int32_t id : granted) fGranted.insert(id);
}

std::uint8_t TUserRightStates::operator()(std::int32_t rightID) const {
  // Assigned and granted gives 3, only assigned 2, only granted 1, neither 0.
  return static_cast<std::uint8_t>((fAssigned.contains(rightID) ? 2 : 0) + (fGranted.contains(rightID) ? 1 : 0));
}

}  // namespace reports
