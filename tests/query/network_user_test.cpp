// Signing in the operating-system account when the file trusts its domain.
#include "platform/account.h"
#include "query_fixture.h"

namespace {

class NetworkUser : public QueryTest {
 protected:
  // Saves the file with domain trust and domain name as given, and adds a user whose login differs
  // from user 3's only in case; each call appends one more such user.
  void Trust(bool trust, const std::string& domain) {
    SaveFromElsewhere([&](rights::TRechteDatei& file) {
      file.SetTrustDomainUser(trust);
      file.SetWinDomain(domain);
      AddUser(file, "Zweiter", "JMueller", "x", false, false);  // same login, other case, later
    });
  }
  // Unloads the file and sets the account lookup first, so that GetNetwareUser loads the file
  // again and matches this account.
  IRightUser* SignedInAs(const std::string& user, const std::string& domain) {
    DisposeRightsFile();
    query::LibraryState::Instance().SetAccountLookup([=] { return platform::Account{user, domain}; });
    return GetNetwareUser(path.c_str());
  }
};

}  // namespace

TEST_F(NetworkUser, FindsTheAccountsUserOnlyInATrustedDomain) {
  struct Case {
    bool trust;
    std::string fileDomain;
    std::string user;
    std::string domain;
    std::int32_t id;  // 0: none
  };
  // A user is found only when the file trusts domain users, the account's domain matches the
  // file's ignoring case or both are empty, and the login matches ignoring case. Locked or unknown
  // users and a blank login give none.
  const Case cases[] = {
      {false, "hofgut", "jmueller", "HOFGUT", 0},
      {true, "hofgut", "Jmueller", "HOFGUT", 3},  // first of two with this login
      {true, "hofgut", "jmueller", "ANDERE", 0},
      {true, "hofgut", "jmueller", "", 0},        // local account, domain trusted
      {true, "", "jmueller", "", 3},              // local account, no domain named
      {true, "hofgut", "gesperrt", "HOFGUT", 0},  // locked
      {true, "hofgut", "niemand", "HOFGUT", 0},
      {true, "hofgut", " ", "HOFGUT", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user + "@" + c.domain + " trusting " + c.fileDomain);
    Trust(c.trust, c.fileDomain);
    IRightUser* user = SignedInAs(c.user, c.domain);
    if (c.id == 0) {
      EXPECT_EQ(user, nullptr);
    } else {
      ASSERT_NE(user, nullptr);
      EXPECT_EQ(user->lpVtbl->GetID(user), c.id);
    }
  }
}

TEST_F(NetworkUser, AUserHandedOutOutlivesTheFile) {
  Trust(true, "HofGut");
  IRightUser* user = SignedInAs("jmueller", "HOFGUT");
  ASSERT_NE(user, nullptr);
  // While the file stays loaded, each call returns the same record pointer.
  EXPECT_EQ(GetNetwareUser(path.c_str()), user) << "the same record while the file stays loaded";
  IRightUser* viaOut = user;
  // The Int variant writes the user it finds into the out parameter.
  GetNetwareUserInt(path.c_str(), &viaOut);
  EXPECT_EQ(viaOut, user);

  // After unloading, the record handed out still answers with its data.
  DisposeRightsFile();
  EXPECT_EQ(user->lpVtbl->GetID(user), 3);
  unsigned char name[256];
  // GetBez writes a length-prefixed string: byte 0 holds the length, and the UTF-8 bytes follow.
  user->lpVtbl->GetBez(user, name);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name) + 1, name[0]), "Jörg Müller");
  // The record takes no part in reference counting: AddRef and Release both return -1, and
  // QueryInterface fails even for its own interface, setting the output to null.
  EXPECT_EQ(user->lpVtbl->AddRef(user), -1);
  EXPECT_EQ(user->lpVtbl->Release(user), -1);
  void* obj = user;
  EXPECT_EQ(user->lpVtbl->QueryInterface(user, &IID_IRightUser, &obj), RQ_E_NOINTERFACE);
  EXPECT_EQ(obj, nullptr);

  IRightUser* none = user;
  query::LibraryState::Instance().SetAccountLookup([] { return platform::Account{"fremd", "X"}; });
  // With no matching account the out parameter is set to null.
  GetNetwareUserInt(path.c_str(), &none);
  EXPECT_EQ(none, nullptr);
}

TEST(Account, NamesSplitIntoUserAndUpperCaseDomain) {
  struct Case {
    std::string name;
    std::string user;
    std::string domain;
  };
  // A backslash name puts the domain first and an at sign puts it after the user. Domains are
  // upper-cased, non-ASCII letters included, and a bare name has no domain.
  const Case cases[] = {
      {"HOFGUT\\jmueller", "jmueller", "HOFGUT"},
      {"jmueller@hofgut.local", "jmueller", "HOFGUT.LOCAL"},
      {"jmueller", "jmueller", ""},
      {"müller@höfe", "müller", "HÖFE"},
  };
  for (const auto& c : cases) {
    const auto account = platform::SplitAccountName(c.name);
    EXPECT_EQ(account.user, c.user) << c.name;
    EXPECT_EQ(account.domain, c.domain) << c.name;
  }
  // WithoutLocalDomain drops a domain equal to the computer name, ignoring case, and keeps any
  // other.
  EXPECT_EQ(platform::WithoutLocalDomain({"a", "RECHNER1"}, "rechner1").domain, "");
  EXPECT_EQ(platform::WithoutLocalDomain({"a", "HOFGUT"}, "rechner1").domain, "HOFGUT");
  // A 17-character computer name still matches a 15-character domain equal to its first 15
  // characters.
  EXPECT_EQ(platform::WithoutLocalDomain({"a", "ABCDEFGHIJKLMNO"}, "abcdefghijklmnopq").domain, "");
}
