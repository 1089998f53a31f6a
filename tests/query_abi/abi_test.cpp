// Calls every export and interface method of the 32-bit library in the
// suite's register convention, as the suite's programs do, and checks the
// results and what each call leaves on the stack and in the registers.
// Runs under user-mode emulation; prints "N passed, N failed".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "abi_call.h"
#include "base/build_version.h"
#include "platform/account.h"
#include "query/rightsquery.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"
#include "rights/rechte_datei.h"

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

// Addresses travel as 32-bit words. The cast keeps only the low 32 bits, so it holds a whole
// address only in the 32-bit process the suite runs.
std::uint32_t Word(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

// TOP of the x87 stack sits in bits 11 to 13 of the status word, so a status of 0x3800 gives 7.
// Equal values before and after a call mean it pushed and popped the same number of registers.
int FpuTop(std::uint16_t status) { return (status >> 11) & 7; }

// Every call must leave the stack as it found it, the callee-saved registers
// untouched and the x87 stack balanced.
void CheckClean(const AbiCall& call, const std::string& what) {
  // Any nonzero delta means the callee popped too many or too few stack words. The delta goes into
  // the message so the size of the mismatch shows.
  Check(call.espDelta == 0, what + ": stack pointer restored (delta " + std::to_string(call.espDelta) + ")");
  Check(call.calleeSavedBroken == 0, what + ": callee-saved registers kept");
  Check(FpuTop(call.fpuBefore) == FpuTop(call.fpuAfter), what + ": x87 stack balanced");
}

// Boolean results come back in AL alone. An outEax of 0x00000100 therefore counts as false,
// whatever the upper bytes of EAX hold.
bool Al(const AbiCall& call) { return (call.outEax & 0xFF) != 0; }

// Reads the object's first word as a table of function pointers and returns entry index. The calls
// below use entries 0 to 2 with StdCall and the rest in the register convention, with the object
// in EAX.
const void* Slot(const void* object, int index) {
  const void* const* vtable = *static_cast<const void* const* const*>(object);
  return vtable[index];
}

// Builds a protected rights file in a temporary folder and keeps the header values it was written
// with. The checks below expect the three added users to get the numbers 3, 4 and 5, in the order
// they are added.
struct Fixture {
  std::string path;
  std::int32_t version = 0;
  double timeStamp = 0;
  std::string accountLogin;

  Fixture() {
    const auto folder = std::filesystem::temp_directory_path() / "qxr-abi-test";
    std::filesystem::create_directories(folder);
    path = (folder / "QVRights.qxr").string();
    rights::TRechteDatei file(path);
    file.CreateStdUsers("Geheim!1");
    AddUser(file, "Jörg Müller", "jmueller", "eins", false);
    AddUser(file, "Eva Korn", "eva", "alt", true);
    // A user for the account this test runs as, in a trusted domain.
    const platform::Account account = platform::CurrentAccount();
    // The account's user name can be empty, and AddUser still needs a login. Any sign-in lookup
    // for that account then falls back to "nobody".
    accountLogin = account.user.empty() ? "nobody" : account.user;
    AddUser(file, "Konto", accountLogin, "x", false);
    file.SetTrustDomainUser(true);
    file.SetWinDomain(account.domain);
    file.SetRightsActive(true);
    // The CanDo checks in TestRightsList expect user 3 to hold right 1200 for client 3, and not
    // for client 4.
    file.AssRightList().AddUsGrRight(true, 3, 1, rights::EmptyModulesStr(), 3, true);
    file.AssRightList().AddUsGrRight(true, 3, 1200, "K        ", 3, true);
    // Protected, so every sign-in below checks a hash (a low count: the count is not tested here).
    rights::ProtectPasswords(file, 1000);
    file.Write();
    // Taken after Write, so these are the values the header on disk carries when the first tests
    // run.
    version = file.RFHeader().Version;
    timeStamp = file.RFHeader().TimeStamp;
  }
  // Removes the whole folder, not just the file, so a file left behind by a previous run cannot
  // affect the next one.
  ~Fixture() { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }

  static void AddUser(rights::TRechteDatei& file, const std::string& name, const std::string& login,
                      const std::string& password, bool expired) {
    rights::TFIUser user;
    user.Bez = name;
    user.Login = login;
    user.Passwd = password;
    user.PWExpired = expired;
    file.UserList().AddItem(std::move(user));
  }
};

// The library is handed 0 in EAX. Like every other call, this one must also leave the stack and
// registers as it found them.
void Dispose() { CheckClean(RegisterCall(reinterpret_cast<const void*>(&DisposeRightsFile), 0), "DisposeRightsFile"); }

void TestLoadingExports(const Fixture& f) {
  Dispose();
  CheckClean(RegisterCall(reinterpret_cast<const void*>(&DisposeRightsList), 0), "DisposeRightsList");

  // The file's path goes in EAX as a single address. The fixture set the rights active, so AL must
  // come back true.
  auto active = RegisterCall(reinterpret_cast<const void*>(&GetRightsActive), Word(f.path.c_str()));
  CheckClean(active, "GetRightsActive");
  Check(Al(active), "GetRightsActive: true in AL");

  std::int32_t version = -1;
  double stamp = -1;
  // Path in EAX; the addresses the version and the time stamp are written to go in EDX and ECX.
  auto header =
      RegisterCall(reinterpret_cast<const void*>(&GetHeaderInfo), Word(f.path.c_str()), Word(&version), Word(&stamp));
  CheckClean(header, "GetHeaderInfo");
  Check(version == f.version && stamp == f.timeStamp, "GetHeaderInfo: version and time stamp through the addresses");

  struct VersionCase {
    std::int32_t required;
    double stamp;
    bool ok;
    std::int32_t code;
  };
  // Matching version and stamp pass with code 0. Requiring one version above the file's fails with
  // code 6. A stamp half a day off, with 0 as the required version, fails with code 4.
  const VersionCase cases[] = {
      {f.version, f.timeStamp, true, 0}, {f.version + 1, 0.0, false, 6}, {0, f.timeStamp + 0.5, false, 4}};
  for (const auto& c : cases) {
    // -9 is never an expected code, so a code the callee leaves unwritten cannot pass the first
    // case, which expects 0.
    std::int32_t code = -9;
    std::vector<std::uint32_t> pushed;
    PushDateTime(pushed, c.stamp);
    // Path in EAX, required version in EDX, address of the code in ECX. The stamp is pushed as two
    // words and lies in memory as a double.
    auto check = RegisterCall(reinterpret_cast<const void*>(&CheckVersion), Word(f.path.c_str()),
                              static_cast<std::uint32_t>(c.required), Word(&code), pushed);
    CheckClean(check, "CheckVersion");
    Check(Al(check) == c.ok && code == c.code, "CheckVersion: code " + std::to_string(c.code));
  }
}

// Path, login and password go in registers. The id address, name length, name buffer, version and
// stamp are pushed in that order, so the stamp lies lowest on the stack.
AbiCall Login(const Fixture& f, const char* login, const char* password, std::int32_t& id, char* name,
              std::int32_t nameLen, std::int32_t version, double stamp) {
  std::vector<std::uint32_t> pushed = {Word(&id), static_cast<std::uint32_t>(nameLen), Word(name),
                                       static_cast<std::uint32_t>(version)};
  PushDateTime(pushed, stamp);
  return RegisterCall(reinterpret_cast<const void*>(&QXRLogin), Word(f.path.c_str()), Word(login), Word(password),
                      pushed);
}

void TestSignIn(const Fixture& f) {
  Dispose();
  std::int32_t id = 0;
  char name[32] = {};
  // Version 0 with a stamp one day off must fail with code 4. That only happens if the callee
  // reads the double from the stack where PushDateTime put it. A length of 31 leaves one byte of
  // the 32-byte buffer spare.
  auto wrongStamp = Login(f, "jmueller", "eins", id, name, 31, 0, f.timeStamp + 1);
  CheckClean(wrongStamp, "QXRLogin");
  Check(wrongStamp.outEax == 4, "QXRLogin: time stamp travels as a pushed double (code 4)");

  Dispose();
  // An upper-case login must still find jmueller, so login matching ignores case.
  auto ok = Login(f, "JMUELLER", "eins", id, name, 31, f.version, f.timeStamp);
  CheckClean(ok, "QXRLogin");
  Check(ok.outEax == 0 && id == 3 && std::string(name) == "Jörg Müller", "QXRLogin: signed in with name");

  // A length of 3 must cut the name to "Eva". The buffer still holds "Jörg Müller" from the last
  // call, so this passes only if a terminator is written after the third byte. With version 0 and
  // stamp 0.0 the call is expected to reach the password check and report code 2.
  auto expired = Login(f, "eva", "alt", id, name, 3, 0, 0.0);
  Check(expired.outEax == 2 && id == 4 && std::string(name) == "Eva", "QXRLogin: expired password, cut name");

  std::int32_t code = -9;
  // Path, current and new password go in registers. User 4 and the address of the error code are
  // pushed. On success the code stays at its -9 sentinel.
  auto replaced = RegisterCall(reinterpret_cast<const void*>(&ReplacePasswd), Word(f.path.c_str()), Word("alt"),
                               Word("neu"), {4u, Word(&code)});
  CheckClean(replaced, "ReplacePasswd");
  Check(Al(replaced) && code == -9, "ReplacePasswd: changed");
  // Reads the file back from disk to see what ReplacePasswd actually wrote.
  rights::TRechteDatei written(f.path);
  written.Read(true);
  Check(rights::IsPasswordHash(written.UserList().ItemByID(4)->Passwd), "ReplacePasswd: stored as a hash");
  // Eva's password is now "neu", so "alt" is the wrong current password and code 1 is expected.
  auto wrong = RegisterCall(reinterpret_cast<const void*>(&ReplacePasswd), Word(f.path.c_str()), Word("alt"), Word("x"),
                            {4u, Word(&code)});
  CheckClean(wrong, "ReplacePasswd");
  Check(!Al(wrong) && code == 1, "ReplacePasswd: wrong current password gives code 1");
  auto again = Login(f, "eva", "neu", id, name, 31, 0, 0.0);
  Check(again.outEax == 0, "QXRLogin after ReplacePasswd: 0");
}

// version and stamp are what GetVersion and GetTimeStamp must return for this particular list. The
// reference count is expected to start at 1 and to end at 1.
void TestRightsList(IUserRightsList* list, const std::string& origin, std::int32_t version, double stamp) {
  const void* self = list;
  // The client in EDX has set bits above its low byte. The right goes in ECX. The call passes only
  // if the callee reads just DL, which gives client 3.
  auto canDo = RegisterCall(Slot(self, 3), Word(self), 0xFFFFFF03u, 1200);
  CheckClean(canDo, origin + " CanDo");
  Check(Al(canDo), origin + " CanDo(3, 1200) with garbage above DL");
  Check(!Al(RegisterCall(Slot(self, 3), Word(self), 4, 1200)), origin + " CanDo(4, 1200) false");

  auto active = RegisterCall(Slot(self, 4), Word(self));
  CheckClean(active, origin + " GetActive");
  Check(!Al(active), origin + " GetActive false");

  // floatResult makes abi_call take the result from ST0. If the callee left nothing there, the x87
  // balance check fails as well.
  auto timeStamp = RegisterCall(Slot(self, 6), Word(self), 0, 0, {}, true);
  CheckClean(timeStamp, origin + " GetTimeStamp");
  Check(timeStamp.st0 == stamp, origin + " GetTimeStamp on the x87 stack");

  auto userID = RegisterCall(Slot(self, 7), Word(self));
  Check(userID.outEax == 3, origin + " GetUserID");
  auto listVersion = RegisterCall(Slot(self, 8), Word(self));
  CheckClean(listVersion, origin + " GetVersion");
  Check(static_cast<std::int32_t>(listVersion.outEax) == version, origin + " GetVersion");

  // Filled with 0xAA so that any byte the callee does not write stays visible. All 32 bytes are
  // compared against a set with only 0x09 in its first byte.
  std::uint8_t set[32];
  std::memset(set, 0xAA, sizeof set);
  auto modules = RegisterCall(Slot(self, 9), Word(self), 0x12345601u, Word(set));
  CheckClean(modules, origin + " MandSetOfModule");
  std::uint8_t expected[32] = {0x09};
  Check(std::memcmp(set, expected, 32) == 0, origin + " MandSetOfModule through the result address");

  CheckClean(RegisterCall(Slot(self, 10), Word(self), 0xABCDEF01u), origin + " SetNWUser");
  Check(Al(RegisterCall(Slot(self, 5), Word(self))), origin + " GetNWUser after SetNWUser");
  // The id is set to 7 and then back to 3, so RefreshUSRights and later checks see the list for
  // user 3 again.
  CheckClean(RegisterCall(Slot(self, 11), Word(self), 7), origin + " SetUserID");
  Check(RegisterCall(Slot(self, 7), Word(self)).outEax == 7, origin + " GetUserID after SetUserID");
  CheckClean(RegisterCall(Slot(self, 11), Word(self), 3), origin + " SetUserID");

  void* obj = nullptr;
  // QueryInterface takes a reference, taking the count from 1 to 2. _AddRef then returns 3, and
  // the two _Release calls return 2 and 1.
  auto query = StdCall(Slot(self, 0), {Word(self), Word(&IID_IUserRightsList), Word(&obj)});
  CheckClean(query, origin + " QueryInterface");
  Check(query.outEax == 0 && obj == self, origin + " QueryInterface S_OK");
  auto add = StdCall(Slot(self, 1), {Word(self)});
  CheckClean(add, origin + " _AddRef");
  Check(add.outEax == 3, origin + " _AddRef counts");
  Check(StdCall(Slot(self, 2), {Word(self)}).outEax == 2, origin + " _Release counts");
  Check(StdCall(Slot(self, 2), {Word(self)}).outEax == 1, origin + " _Release counts");
}

void TestLists(const Fixture& f) {
  // User 3 goes in EAX, and the list comes back in EAX as a 32-bit address. This list is expected
  // to carry version 0 and stamp 0.0, unlike the one from GetUserRightsInt.
  auto rights = RegisterCall(reinterpret_cast<const void*>(&GetUserRights), 3);
  CheckClean(rights, "GetUserRights");
  auto* list = reinterpret_cast<IUserRightsList*>(static_cast<std::uintptr_t>(rights.outEax));
  Check(list != nullptr, "GetUserRights: a list in EAX");
  TestRightsList(list, "GetUserRights", 0, 0.0);

  // List in EAX, user 3 in EDX. The file has not changed since the list was made, so AL must be
  // false.
  auto refresh = RegisterCall(reinterpret_cast<const void*>(&RefreshUSRights), Word(list), 3);
  CheckClean(refresh, "RefreshUSRights");
  Check(!Al(refresh), "RefreshUSRights: unchanged file gives false in AL");
  // TestRightsList left the count at 1, so this release must bring it to 0.
  Check(StdCall(Slot(list, 2), {Word(list)}).outEax == 0, "GetUserRights list released");

  IUserRightsList* viaOut = nullptr;
  // User in EAX, path in EDX, and the address that receives the list in ECX.
  auto intList = RegisterCall(reinterpret_cast<const void*>(&GetUserRightsInt), 3, Word(f.path.c_str()), Word(&viaOut));
  CheckClean(intList, "GetUserRightsInt");
  Check(viaOut != nullptr, "GetUserRightsInt: list through the address");
  // The header is read from disk now, because ReplacePasswd in TestSignIn rewrote the file after
  // the fixture took its values.
  rights::TRechteDatei onDisk(f.path);
  onDisk.Read(true);
  TestRightsList(viaOut, "GetUserRightsInt", onDisk.RFHeader().Version, onDisk.RFHeader().TimeStamp);
  // Drops the one reference TestRightsList left on this list.
  StdCall(Slot(viaOut, 2), {Word(viaOut)});
}

void TestNetworkUser(const Fixture& f) {
  Dispose();
  // The path goes in EAX. The user found for the account this test runs as comes back in EAX, or
  // null if none is found.
  auto found = RegisterCall(reinterpret_cast<const void*>(&GetNetwareUser), Word(f.path.c_str()));
  CheckClean(found, "GetNetwareUser");
  const void* user = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(found.outEax));
  Check(user != nullptr, "GetNetwareUser: the account's user (" + f.accountLogin + ")");
  // Without a user, every call below would read a method table from address 0.
  if (user == nullptr) return;

  IRightUser* viaOut = nullptr;
  CheckClean(RegisterCall(reinterpret_cast<const void*>(&GetNetwareUserInt), Word(f.path.c_str()), Word(&viaOut)),
             "GetNetwareUserInt");
  Check(viaOut == user, "GetNetwareUserInt: same user through the address");

  auto id = RegisterCall(Slot(user, 3), Word(user));
  CheckClean(id, "IRightUser.GetID");
  // 5 is the number the third user added by the fixture, "Konto", is expected to have.
  Check(id.outEax == 5, "IRightUser.GetID");
  unsigned char name[256] = {};
  // The name is written with a length byte in front: 5, then the five bytes of "Konto", with no
  // terminator counted.
  CheckClean(RegisterCall(Slot(user, 4), Word(user), Word(name)), "IRightUser.GetBez");
  Check(name[0] == 5 && std::memcmp(name + 1, "Konto", 5) == 0, "IRightUser.GetBez: length byte and name");
  auto addRef = StdCall(Slot(user, 1), {Word(user)});
  CheckClean(addRef, "IRightUser._AddRef");
  Check(static_cast<std::int32_t>(addRef.outEax) == -1, "IRightUser._AddRef gives -1");
}

void TestLastError() {
  char text[64];
  // The buffer's address goes in EAX and its size in EDX. With no failure so far, code 0 and an
  // empty text are expected.
  auto last = RegisterCall(reinterpret_cast<const void*>(&GetLastErrorText), Word(text), sizeof text);
  CheckClean(last, "GetLastErrorText");
  Check(last.outEax == 0 && text[0] == '\0', "GetLastErrorText: nothing failed");
}

void TestVersion() {
  std::int32_t major = -1, minor = -1, release = -1, buildNumber = -1;
  // Three addresses in registers, the fourth pushed.
  auto version = RegisterCall(reinterpret_cast<const void*>(&QXRGetVersion), Word(&major), Word(&minor), Word(&release),
                              {Word(&buildNumber)});
  CheckClean(version, "QXRGetVersion");
  Check(major == base::BuildVersionMajor && minor == base::BuildVersionMinor && release == base::BuildVersionRelease &&
            buildNumber == base::BuildVersionBuild,
        "QXRGetVersion: the build's version");
}

}  // namespace

// The order matters. TestSignIn changes eva's password and rewrites the file before TestLists
// reads the header. The final Dispose runs before the fixture's destructor removes the folder. Any
// failed check makes the exit code 1.
int main() {
  const Fixture f;
  TestLoadingExports(f);
  TestSignIn(f);
  TestLists(f);
  TestNetworkUser(f);
  TestLastError();
  TestVersion();
  Dispose();
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
