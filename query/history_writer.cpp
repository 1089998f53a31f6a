/*
 * Builds the history identity for a change made by this library: its name and build, the account
 * and computer, and the user whose password changed.
 */
#include "query/history_writer.h"

#include "base/build_version.h"
#include "platform/account.h"
#include "query/library_state.h"

namespace query {

std::shared_ptr<const rights::history::TWriterIdentity> LibraryWriter(const rights::TFIUser& passwordOwner) {
  return std::make_shared<const rights::history::TWriterIdentity>(rights::history::TWriterIdentity{
      "rightsquery", base::BuildVersionText, platform::AccountText(LibraryState::Instance().CurrentAccount()),
      platform::ComputerName(), rights::history::TSignedInUser{passwordOwner.ID, passwordOwner.Login}});
}

}  // namespace query
