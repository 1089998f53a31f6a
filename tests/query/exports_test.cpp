// The exports as a suite program uses them.
#include <thread>

#include "base/build_version.h"
#include "query_fixture.h"
#include "rights/password_protection.h"
#include "support/file_size_limit.h"

namespace {

// Fetches the library's last error message as a std::string through a 256-byte buffer; the
// messages compared in these tests fit in it.
std::string LastErrorText() {
  char buffer[256];
  GetLastErrorText(buffer, sizeof buffer);
  return buffer;
}

}  // namespace

// Before the first sign-in no file is loaded: GetRightsActive on a missing path reports false, and
// the library state holds no rights file.
TEST_F(QueryTest, LoadsOnDemandAndKeepsTheLoadedFile) {
  EXPECT_FALSE(GetRightsActive(dir.File("missing.qxr").c_str()));
  EXPECT_EQ(query::LibraryState::Instance().RightsFile(), nullptr);

  std::int32_t id = 0;
  // A lower-case login with no name buffer and no version or stamp requirement signs in with code
  // 0 as user 1.
  EXPECT_EQ(QXRLogin(path.c_str(), "admin", "Geheim!1", &id, 0, nullptr, 0, 0.0), 0);
  EXPECT_EQ(id, 1);
  // Once loaded, the path given is not looked at.
  EXPECT_TRUE(GetRightsActive(dir.File("missing.qxr").c_str()));

  // Dispose unloads the file, so the missing path is looked at again and GetRightsActive fails.
  DisposeRightsFile();
  DisposeRightsFile();  // nothing loaded: nothing happens
  EXPECT_FALSE(GetRightsActive(dir.File("missing.qxr").c_str()));
}

TEST_F(QueryTest, VersionComparison) {
  struct Case {
    std::int32_t requiredVersion;
    double expectedStamp;
    std::int32_t code;
  };
  // Zeros ask for nothing and pass. A required version above the file's gives code 6. An expected
  // stamp of timeStamp + 1 gives code 4, and when both fail the code is 4.
  const Case cases[] = {
      {0, 0.0, 0},           {version, timeStamp, 0},         {version + 1, 0.0, 6},
      {0, timeStamp + 1, 4}, {version + 1, timeStamp + 1, 4},  // 4 wins over 6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.requiredVersion << " " << c.expectedStamp);
    // Each case starts unloaded, so CheckVersion loads the file itself.
    DisposeRightsFile();
    // Seeded with -7 to show that CheckVersion writes the code on success too, setting it to 0.
    std::int32_t code = -7;
    // CheckVersion returns true exactly when the code is 0.
    EXPECT_EQ(CheckVersion(path.c_str(), c.requiredVersion, &code, c.expectedStamp), c.code == 0);
    EXPECT_EQ(code, c.code);

    DisposeRightsFile();
    std::int32_t id = 0;
    // QXRLogin runs the same check and returns its code instead of signing in; the login differs
    // from the stored one only in case.
    EXPECT_EQ(QXRLogin(path.c_str(), "Admin", "Geheim!1", &id, 0, nullptr, c.requiredVersion, c.expectedStamp), c.code);
    // The failed check left the file loaded: the next call signs in without it.
    EXPECT_EQ(QXRLogin(path.c_str(), "Admin", "Geheim!1", &id, 0, nullptr, c.requiredVersion, c.expectedStamp), 0);
  }
}

TEST_F(QueryTest, MissingAndDamagedFiles) {
  const std::string missing = dir.File("missing.qxr");
  std::int32_t code = 0;
  // Code 3 for a file that does not exist.
  EXPECT_FALSE(CheckVersion(missing.c_str(), 0, &code, 0.0));
  EXPECT_EQ(code, 3);
  std::int32_t id = 42;
  EXPECT_EQ(QXRLogin(missing.c_str(), "Admin", "Geheim!1", &id, 0, nullptr, 0, 0.0), 3);
  // A failed load leaves the id output at its old value.
  EXPECT_EQ(id, 42);

  auto bytes = ReadBytes(path);
  // Flipping every bit of the last byte damages the file; the load is refused with code 5, and
  // nothing stays loaded.
  bytes.back() ^= 0xFF;
  WriteBytes(path, bytes);
  EXPECT_FALSE(CheckVersion(path.c_str(), 0, &code, 0.0));
  EXPECT_EQ(code, 5);
  EXPECT_EQ(query::LibraryState::Instance().RightsFile(), nullptr);
  EXPECT_EQ(QXRLogin(path.c_str(), "Admin", "Geheim!1", &id, 0, nullptr, 0, 0.0), 5);
  std::int32_t headerVersion = -1;
  double stamp = -1;
  // On the damaged file GetHeaderInfo writes neither output, so both keep their -1 seeds.
  GetHeaderInfo(path.c_str(), &headerVersion, &stamp);
  EXPECT_EQ(headerVersion, -1);
  EXPECT_EQ(stamp, -1);
  // No user is handed out while no file could be loaded.
  EXPECT_EQ(GetNetwareUser(path.c_str()), nullptr);
}

TEST_F(QueryTest, SignIn) {
  struct Case {
    const char* login;
    const char* password;
    std::int32_t code;
    std::int32_t id;
  };
  // Logins match whatever their case but passwords only exactly, so "geheim!1" fails with code 1.
  // A locked user also gets 1, an expired password gets 2 but still yields the id, and an empty
  // login fails. Id -1 marks a failed sign-in.
  const Case cases[] = {
      {"ADMIN", "Geheim!1", 0, 1}, {"JMUELLER", "eins", 0, 3},   {"gesperrt", "zwei", 1, -1},
      {"eva", "alt", 2, 5},        {"admin", "geheim!1", 1, -1}, {"", "", 1, -1},
  };
  // The same answers whether the passwords are stored in clear or as hashes.
  for (const bool hashed : {false, true}) {
    if (hashed) {
      DisposeRightsFile();
      // Rewrites the file as another program would, storing hashes with 1000 iterations; the
      // dispose above makes the next call load this version.
      SaveFromElsewhere([](rights::TRechteDatei& file) { rights::ProtectPasswords(file, 1000); });
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.login << (hashed ? " hashed" : " clear"));
      std::int32_t id = 0;
      // Seeded so a failed sign-in can be seen to leave the name buffer unwritten.
      char name[64] = "untouched";
      EXPECT_EQ(QXRLogin(path.c_str(), c.login, c.password, &id, 63, name, 0, 0.0), c.code);
      EXPECT_EQ(id, c.id);
      if (c.id < 0) {
        EXPECT_STREQ(name, "untouched");
      }
    }
  }
}

TEST_F(QueryTest, NameBuffer) {
  std::int32_t id = 0;
  char name[16];
  std::memset(name, 'x', sizeof name);
  // A size of 0 writes only the terminating zero: byte 0 becomes zero and byte 1 keeps its 'x'.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, name, 0, 0.0), 0);
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(name[1], 'x');
  std::memset(name, 'x', sizeof name);
  // The size counts bytes without the terminator: five bytes of UTF-8, then a zero at index 5, so
  // index 6 keeps its 'x'.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 5, name, 0, 0.0), 0);
  EXPECT_STREQ(name, "Jörg");  // five bytes: "ö" takes two
  EXPECT_EQ(name[6], 'x');
  // 15 leaves room for the whole 13-byte name.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 15, name, 0, 0.0), 0);
  EXPECT_STREQ(name, "Jörg Müller");
}

TEST_F(QueryTest, ReplacePasswd) {
  std::int32_t code = 0;
  const auto before = ReadBytes(path);
  // With a wrong old password the call returns false with code 1, and the file keeps its bytes.
  EXPECT_FALSE(ReplacePasswd(path.c_str(), "falsch", "neu", 5, &code));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(ReadBytes(path), before);

  code = -7;
  // An unknown user id gives false without writing the code, so -7 remains.
  EXPECT_FALSE(ReplacePasswd(path.c_str(), "alt", "neu", 99, &code));  // no such user
  EXPECT_EQ(code, -7);

  EXPECT_TRUE(ReplacePasswd(path.c_str(), "alt", "neu", 5, &code));
  EXPECT_EQ(code, -7) << "success leaves the code alone";
  std::int32_t id = 0;
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "neu", &id, 0, nullptr, 0, 0.0), 0);
  IUserRightsList* list = GetUserRights(5);
  // The library's own save does not count as a change for RefreshUSRights, so the list has nothing
  // to refresh.
  EXPECT_FALSE(RefreshUSRights(list, 5)) << "the library's own write is no change by others";
  list->lpVtbl->Release(list);

  rights::TRechteDatei onDisk(path);
  onDisk.Read(true);
  EXPECT_EQ(onDisk.UserList().ItemByID(5)->Passwd, "neu");
  EXPECT_FALSE(onDisk.UserList().ItemByID(5)->PWExpired);
  // The successful change saved the file once: the header version rose by one, and the user's
  // expired flag was cleared.
  EXPECT_EQ(onDisk.RFHeader().Version, version + 1);

  code = 0;
  EXPECT_FALSE(ReplacePasswd(dir.File("missing.qxr").c_str(), "a", "b", 1, &code));
  EXPECT_EQ(code, 1) << "the loaded file is used, whatever the path: a wrong password, not a missing file";
}

TEST_F(QueryTest, AFailedPasswordWriteChangesNothing) {
  std::int32_t id = 0;
  ASSERT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0), 0);
  const auto before = ReadBytes(path);
  std::int32_t code = 0;
  {
    // Limits files written in this scope to 64 bytes, so the save cannot complete; the limit ends
    // with the block.
    FileSizeLimit full(64);
    EXPECT_FALSE(ReplacePasswd(path.c_str(), "eins", "neu", 3, &code));
  }
  // Code 7 for a failed write: the file keeps its old bytes, and the error text is the library's
  // cannot-be-created message.
  EXPECT_EQ(code, 7);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_NE(LastErrorText().find("kann nicht erstellt werden"), std::string::npos) << LastErrorText();
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0), 0) << "memory agrees with the file";
  // The old password still works and the new one is refused, so the loaded copy was not changed
  // either.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "neu", &id, 0, nullptr, 0, 0.0), 1);
}

TEST_F(QueryTest, UserRights) {
  // With nothing loaded GetUserRights still returns a list, one that grants nothing; releasing its
  // only reference brings the count to 0.
  IUserRightsList* empty = GetUserRights(3);  // nothing loaded yet
  EXPECT_FALSE(empty->lpVtbl->CanDo(empty, 3, 1200));
  EXPECT_EQ(empty->lpVtbl->Release(empty), 0);

  std::int32_t id = 0;
  QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0);
  // User id 0 belongs to no user, so nothing is granted.
  IUserRightsList* none = GetUserRights(0);
  EXPECT_FALSE(none->lpVtbl->CanDo(none, 3, 1200));
  none->lpVtbl->Release(none);

  IUserRightsList* list = GetUserRights(3);
  const auto* v = list->lpVtbl;
  // User 3 gets module 1 and right 1200 through group 1 and right 1300 directly, all for client 3;
  // client 4 gets none of them.
  EXPECT_TRUE(v->CanDo(list, 3, 1));
  EXPECT_TRUE(v->CanDo(list, 3, 1200));
  EXPECT_TRUE(v->CanDo(list, 3, 1300));
  EXPECT_FALSE(v->CanDo(list, 4, 1200));
  EXPECT_EQ(v->GetUserID(list), 3);
  // A list from GetUserRights reports version and stamp 0, unlike the one from GetUserRightsInt
  // below.
  EXPECT_EQ(v->GetVersion(list), 0);
  EXPECT_EQ(v->GetTimeStamp(list), 0.0);
  EXPECT_FALSE(v->GetActive(list));
  std::uint8_t set[32];
  v->MandSetOfModule(list, 1, set);
  // Bit n of the 32-byte set stands for client n, so 0x09 has bits 0 and 3 set.
  std::uint8_t expected[32] = {0x09};  // clients 0 and 3
  EXPECT_EQ(std::memcmp(set, expected, 32), 0);
  v->SetNWUser(list, true);
  EXPECT_TRUE(v->GetNWUser(list));
  // Changing the id makes the same list answer for user 1.
  v->SetUserID(list, 1);
  EXPECT_TRUE(v->CanDo(list, 200, 5000)) << "user 1 may do everything";
  list->lpVtbl->Release(list);
}

TEST_F(QueryTest, ReferenceCounting) {
  IUserRightsList* list = GetUserRights(3);
  // A new list starts with one reference; AddRef returns the new count.
  EXPECT_EQ(list->lpVtbl->AddRef(list), 2);
  void* same = nullptr;
  // Asking for the list's own interface returns the same pointer and adds a reference, so the
  // count goes 1, 2, 3 and the three Release calls below bring it back to 0.
  EXPECT_EQ(list->lpVtbl->QueryInterface(list, &IID_IUserRightsList, &same), RQ_S_OK);
  EXPECT_EQ(same, list);
  void* other = list;
  // An unsupported interface sets the output to null and adds no reference.
  EXPECT_EQ(list->lpVtbl->QueryInterface(list, &IID_IRightUser, &other), RQ_E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(list->lpVtbl->Release(list), 2);
  EXPECT_EQ(list->lpVtbl->Release(list), 1);
  EXPECT_EQ(list->lpVtbl->Release(list), 0);  // freed; the sanitizer build checks nothing leaks
}

TEST_F(QueryTest, GetUserRightsIntFillsBeforeItLoads) {
  IUserRightsList* rights = nullptr;
  // No file is loaded when this is called. The list is filled from the empty state and the file is
  // loaded after, so the list carries the file's version and stamp but grants nothing.
  GetUserRightsInt(3, path.c_str(), &rights);
  ASSERT_NE(rights, nullptr);
  EXPECT_FALSE(rights->lpVtbl->CanDo(rights, 3, 1200)) << "filled while no file was loaded";
  EXPECT_EQ(rights->lpVtbl->GetVersion(rights), version);
  EXPECT_EQ(rights->lpVtbl->GetTimeStamp(rights), timeStamp);

  IUserRightsList* kept = rights;
  kept->lpVtbl->AddRef(kept);
  // This time the file is already loaded, so the new list holds user 3's rights; the old list
  // survives only through the extra reference taken above.
  GetUserRightsInt(3, path.c_str(), &rights);  // releases the reference stored there
  EXPECT_NE(rights, kept);
  EXPECT_TRUE(rights->lpVtbl->CanDo(rights, 3, 1200));
  EXPECT_EQ(kept->lpVtbl->Release(kept), 0);
  rights->lpVtbl->Release(rights);
}

TEST_F(QueryTest, RefreshPicksUpWhatAnotherProgramSaved) {
  std::int32_t id = 0;
  QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0);
  IUserRightsList* list = GetUserRights(3);
  // Right after the list was built nothing has changed on disk: false, and no error text.
  EXPECT_FALSE(RefreshUSRights(list, 3));
  EXPECT_EQ(LastErrorText(), "");

  SaveFromElsewhere(
      [](rights::TRechteDatei& file) { file.AssRightList().AddUsGrRight(true, 3, 1400, "K        ", 3, true); });
  // The save from elsewhere, with its later modification time, is picked up, and the list gains
  // the new right.
  EXPECT_TRUE(RefreshUSRights(list, 3));
  EXPECT_TRUE(list->lpVtbl->CanDo(list, 3, 1400));
  // Once refreshed, a second call finds nothing new.
  EXPECT_FALSE(RefreshUSRights(list, 3));

  SaveFromElsewhere([](rights::TRechteDatei&) {});
  auto bytes = ReadBytes(path);
  bytes.back() ^= 0xFF;
  WriteBytes(path, bytes);
  // Moving the modification time forward makes the damaged file look newly saved, so the refresh
  // tries to read it.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(4));
  EXPECT_FALSE(RefreshUSRights(list, 3));
  EXPECT_EQ(LastErrorText(), "Fehler beim Lesen der Rechteinformationen.");
  EXPECT_TRUE(list->lpVtbl->CanDo(list, 3, 1400)) << "the list stays as it was";

  DisposeRightsFile();
  EXPECT_FALSE(RefreshUSRights(list, 3));
  EXPECT_EQ(LastErrorText(), "Das Rechteobjekt ist nicht mehr verfügbar.");
  // With a null buffer and size 0 the call only returns the message length in bytes.
  EXPECT_EQ(GetLastErrorText(nullptr, 0), static_cast<std::int32_t>(LastErrorText().size()));
  list->lpVtbl->Release(list);
}

TEST_F(QueryTest, ThreadsTakeTurns) {
  auto work = [this] {
    for (int i = 0; i < 200; ++i) {
      std::int32_t id = 0;
      QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0);
      IUserRightsList* list = GetUserRights(3);
      RefreshUSRights(list, 3);
      list->lpVtbl->Release(list);
      // Disposing every seventh pass makes loads and unloads interleave with the other thread's
      // calls.
      if (i % 7 == 0) DisposeRightsFile();
    }
  };
  std::thread a(work);
  std::thread b(work);
  a.join();
  b.join();
  std::int32_t id = 0;
  // After both threads have finished, signing in still works.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", "eins", &id, 0, nullptr, 0, 0.0), 0);
}

TEST(QueryVersion, TheBuildsVersion) {
  std::int32_t major = -1, minor = -1, release = -1, build = -1;
  QXRGetVersion(&major, &minor, &release, &build);
  EXPECT_EQ(
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." + std::to_string(build),
      base::BuildVersionText);
  // Null outputs are skipped, and only minor is written.
  QXRGetVersion(nullptr, &minor, nullptr, nullptr);  // a caller asking for one part only
  EXPECT_EQ(minor, base::BuildVersionMinor);
}
