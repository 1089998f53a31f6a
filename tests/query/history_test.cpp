// The library's password change is recorded in the rights file's history.
#include "query_fixture.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"

namespace {

// Two password changes append two journal entries whose chain checks unbroken. The account lookup
// set here gives the operating-system user that each entry records as domain backslash user. The
// entry also names the user whose password changed and marks only the password field, and no
// journal line holds the passwords themselves.
TEST_F(QueryTest, ReplacePasswdAppendsItsEntryWithTheUserWhosePasswordChanged) {
  query::LibraryState::Instance().SetAccountLookup([] { return platform::Account{"jm", "BUERO"}; });
  std::int32_t code = 0;
  ASSERT_TRUE(ReplacePasswd(path.c_str(), "alt", "Neu-Geheim7", 5, &code));
  ASSERT_TRUE(ReplacePasswd(path.c_str(), "Neu-Geheim7", "Neu-Geheim8", 5, &code));

  const rights::history::THistoryFolder folder(path);
  const auto journal = rights::history::ReadJournal(folder.Journal());
  ASSERT_EQ(journal.entries.size(), 2u);
  EXPECT_FALSE(rights::history::CheckChain(journal.entries).firstBroken);
  const auto& entry = journal.entries[0].object;
  EXPECT_EQ(entry["program"], "rightsquery");
  EXPECT_EQ(entry["os_user"], "BUERO\\jm");
  EXPECT_EQ(entry["signed_in"], nlohmann::json({{"id", 5}, {"login", "eva"}}));
  EXPECT_EQ(entry["changes"][0]["kind"], "user-changed");
  EXPECT_EQ(entry["changes"][0]["fields"][0], nlohmann::json({{"field", "password"}}));
  for (const auto& line : journal.entries) EXPECT_EQ(line.line.find("Neu-Geheim"), std::string::npos);
  // The newest version stays unpacked: the library has no gzip.
  EXPECT_TRUE(folder.FindVersion(journal.entries[1].VersionAfter(), 2)->ends_with(".qxr"));
}

}  // namespace
