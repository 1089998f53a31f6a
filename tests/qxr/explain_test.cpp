// explain must tell the same story as the evaluation the suite runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "qxr_fixture.h"
#include "tools/qxr/rights_explanation.h"

using qxr::ExplainRight;
using qxr::RightSource;
using qxr::SourceKind;

// For every user, each of the four clients and each of the seven rights, explain must match
// GetUserRightList on two things: whether the exact (client, right) entry is in the evaluated
// list, and what CanDo answers.
TEST(QxrExplain, AgreesWithTheEvaluatedListForEveryUserRightAndClient) {
  rights::TRechteDatei file("unused.qxr");
  FillFixture(file);
  file.AssRightList().AddUsGrRight(true, 5, 1200, "  B      ", 7, true);  // carl's own filter lets it in
  for (const auto& user : file.UserList()) {
    rights::TUserRightsList evaluated;
    file.GetUserRightList(user.ID, evaluated, false, true, rights::AnyMandant);
    for (const std::uint8_t client : {0, 5, 7, 9})
      for (const std::int32_t right : {0, 1, 3, 103, 1200, 1300, 1400}) {
        const auto explanation = ExplainRight(file, user.ID, right, client);
        // Checks the exact pair, so a right present only for another client does not count.
        const bool listed =
            std::find(evaluated.begin(), evaluated.end(), rights::TURListEntrie(client, right)) != evaluated.end();
        EXPECT_EQ(explanation.inEvaluatedList, listed) << user.ID << " " << right << " " << int(client);
        EXPECT_EQ(explanation.canDo, evaluated.CanDo(client, right)) << user.ID << " " << right << " " << int(client);
      }
  }
}

// User 3, right 1300, client 5. The own record is found but fails the module filter. The right
// reaches 3 through bert (4) and bert's group 2, each shown with the way 3 then 4, and in the end
// it is not in the list.
TEST(QxrExplain, NamesEverySourceAlongTheChainAndTheFilterVerdict) {
  rights::TRechteDatei file("unused.qxr");
  FillFixture(file);
  const auto explanation = ExplainRight(file, 3, 1300, 5);
  EXPECT_EQ(explanation.moduleFilter, "K        ");
  ASSERT_EQ(explanation.sources.size(), 4u);  // own, group 1, bert, bert's group 2; the cycle back ends
  const RightSource& own = explanation.sources[0];
  EXPECT_EQ(own.kind, SourceKind::Own);
  ASSERT_EQ(own.records.size(), 1u);
  EXPECT_FALSE(own.records[0].passesModuleFilter);
  EXPECT_EQ(explanation.sources[2].kind, SourceKind::EquivalentUser);
  EXPECT_EQ(explanation.sources[2].via, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(explanation.sources[3].kind, SourceKind::Group);
  EXPECT_EQ(explanation.sources[3].holderID, 2);
  EXPECT_EQ(explanation.sources[3].via, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(explanation.inEvaluatedList);
}

// A chain of equivalences 3 -> 4 -> ... -> 8002 whose last user holds the
// right: every source once, and ways shown by their ends, so the output grows
// with the chain, not with its square.
TEST(QxrExplain, StaysSmallOnALongChainOfEquivalences) {
  // Users 3 to 8002, each made equivalent to the next one. Only the last user holds right 4 for
  // client 5.
  constexpr int kChain = 8000;
  TempDir dir;
  rights::TRechteDatei file(dir.File("chain.qxr"));
  file.CreateStdUsers("Geheim!1");
  for (int i = 0; i < kChain; ++i) {
    rights::TFIUser user;
    user.Login = "u" + std::to_string(i);
    file.UserList().AddItem(std::move(user));
    if (i > 0) file.AssgnList().AddUsEqui(3 + i - 1, 3 + i);
  }
  const std::int32_t last = 3 + kChain - 1;
  file.AssRightList().AddUsGrRight(true, last, 4, rights::EmptyModulesStr(), 5, true);

  const auto explanation = ExplainRight(file, 3, 4, 5);
  // One source per user of the chain, user 3's own included, so 8000 in all.
  ASSERT_EQ(explanation.sources.size(), static_cast<std::size_t>(kChain));
  const RightSource& holder = explanation.sources.back();
  EXPECT_EQ(holder.holderID, last);
  EXPECT_TRUE(holder.granted);
  EXPECT_EQ(holder.via.size(), 2 * qxr::kViaShownAtEachEnd);
  EXPECT_EQ(holder.via.front(), 3);
  EXPECT_EQ(holder.via.back(), last);
  // The tool's text "7988 more" matches 8000 minus 2 times kViaShownAtEachEnd only when
  // kViaShownAtEachEnd is 6.
  EXPECT_EQ(holder.viaOmitted, kChain - 2 * qxr::kViaShownAtEachEnd);

  // Written to disk so the command-line run explains the same file.
  file.Write();
  const QxrRun run =
      RunQxr({"explain", QString::fromStdString(file.FileName()), "--user", "3", "--right", "4", "--client", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // 200 bytes per source is the bound. Output that grew with the square of the chain would far
  // exceed it.
  EXPECT_LT(run.out.size(), 200u * kChain) << "about one short line per source";
  EXPECT_NE(run.out.find("... (7988 more) -> "), std::string::npos);
}
