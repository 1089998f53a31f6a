/*
 * Checks the file-backed registry. Values written through one Registry object read back with the
 * same kind and bytes through a fresh one. Names match without regard to case but keep the
 * spelling they were first written with. Key names may carry slashes and percent signs, and keys
 * can be created, opened read-only, closed and deleted with their subkeys. The fixture's
 * TempRegistryRoots points both roots at a temporary folder, so each root maps to its own
 * Registry.ini below user/ or machine/ there, and the last test checks the XDG defaults that apply
 * once no folder is set.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/registry_roots.h"

namespace {

using platform::Registry;
using platform::RegistryRoot;
using platform::RegistryValueKind;

// Key path with backslash separators and spaces, an ampersand and dots inside its parts, all of
// which must stay within single key names.
const std::string kFormKey = "SOFTWARE\\Quarn & Co. GmbH\\Formulare\\TMainForm";

class RegistryTest : public ::testing::Test {
 protected:
  // Constructed before each test body, it redirects both roots to a temporary folder; Path() names
  // that folder, which the location test compares against.
  TempRegistryRoots fRoots;
};

TEST_F(RegistryTest, ValuesKeepKindAndSizeAcrossProcessesReadingTheFile) {
  // Sixteen raw bytes including zeros and 0xFF, so a byte-exact read-back shows a binary value
  // neither stops at a zero nor loses high bytes.
  const std::vector<std::uint8_t> position = {10, 0, 0, 0, 20, 0, 0, 0, 0x20, 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  {
    // The writing Registry ends with this block, before the second Registry below opens the key
    // and reads it back.
    Registry registry(RegistryRoot::CurrentUser);
    // The true argument lets OpenKey create the whole path, which does not exist yet below the
    // temporary roots.
    ASSERT_TRUE(registry.OpenKey(kFormKey, true));
    EXPECT_TRUE(registry.WriteBinary("Position", position));
    EXPECT_TRUE(registry.WriteBool("Maximiert", true));
    EXPECT_TRUE(registry.WriteInteger("Monitor", -2));
    // Comma, quotes, equals sign, semicolon, at sign and non-ASCII letters must all survive the
    // file format unchanged.
    EXPECT_TRUE(registry.WriteString("Login", "Müller, \"Hof\" = 1; @x"));
    // An empty binary value is still stored: it reads back as an empty vector, not as missing.
    EXPECT_TRUE(registry.WriteBinary("Leer", {}));
  }
  Registry registry(RegistryRoot::CurrentUser);
  ASSERT_TRUE(registry.OpenKeyReadOnly(kFormKey));
  EXPECT_EQ(registry.ReadBinary("Position"), position);
  EXPECT_EQ(registry.ReadBinary("Position")->size(), 16u);
  EXPECT_EQ(registry.ReadBool("Maximiert"), true);
  // A bool written as true also reads as integer 1, while other kinds read as missing, so bools
  // are kept as the integer kind.
  EXPECT_EQ(registry.ReadInteger("Maximiert"), 1);
  EXPECT_EQ(registry.ReadInteger("Monitor"), -2);
  EXPECT_EQ(registry.ReadString("Login"), "Müller, \"Hof\" = 1; @x");
  EXPECT_EQ(registry.ReadBinary("Leer"), std::vector<std::uint8_t>{});

  EXPECT_EQ(registry.GetValueKind("Position"), RegistryValueKind::Binary);
  EXPECT_EQ(registry.GetValueKind("Monitor"), RegistryValueKind::Integer);
  EXPECT_EQ(registry.GetValueKind("Login"), RegistryValueKind::Text);
  // A name never written has kind None.
  EXPECT_EQ(registry.GetValueKind("Fehlt"), RegistryValueKind::None);
  // A value of another kind reads as missing.
  EXPECT_FALSE(registry.ReadInteger("Login"));
  // An integer value is neither text nor binary to the typed readers.
  EXPECT_FALSE(registry.ReadString("Monitor"));
  EXPECT_FALSE(registry.ReadBinary("Monitor"));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  Registry registry(RegistryRoot::CurrentUser);
  ASSERT_TRUE(registry.OpenKey(kFormKey, true));
  ASSERT_TRUE(registry.WriteInteger("Monitor", 1));
  // The same path in another case opens the existing key rather than creating a second one, so the
  // value written above is found.
  ASSERT_TRUE(registry.OpenKey("software\\QUARN & CO. GMBH\\formulare\\tmainform", true));
  EXPECT_EQ(registry.ReadInteger("MONITOR"), 1);
  // Writing under a differently cased name overwrites the existing value, and the listing keeps
  // the first spelling.
  ASSERT_TRUE(registry.WriteInteger("monitor", 2));
  EXPECT_EQ(registry.GetValueNames(), std::vector<std::string>{"Monitor"});
  // With false nothing is created; the parent exists because the key below it was created.
  ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Quarn & Co. GmbH\\Formulare", false));
  // The subkey is listed as it was first spelled, not in the lower case used to reopen it.
  EXPECT_EQ(registry.GetKeyNames(), std::vector<std::string>{"TMainForm"});
}

TEST_F(RegistryTest, KeyNamesMayHoldSlashesAndPercentSigns) {
  // Printer keys are named after the printer with "\" turned into "/".
  Registry registry(RegistryRoot::CurrentUser);
  // Only backslashes split the path, so the double slash and the percent sign stay part of one key
  // name directly below SOFTWARE\QR3.
  ASSERT_TRUE(registry.OpenKey("SOFTWARE\\QR3\\//srv01/HP 4050 100%", true));
  ASSERT_TRUE(registry.WriteBool("Duplex", true));
  ASSERT_TRUE(registry.OpenKey("SOFTWARE\\QR3", false));
  EXPECT_EQ(registry.GetKeyNames(), std::vector<std::string>{"//srv01/HP 4050 100%"});
  ASSERT_TRUE(registry.OpenKeyReadOnly("SOFTWARE\\QR3\\//srv01/HP 4050 100%"));
  EXPECT_EQ(registry.ReadBool("Duplex"), true);
}

TEST_F(RegistryTest, OpeningCreatingAndDeletingKeys) {
  Registry registry(RegistryRoot::CurrentUser);
  // Without create, opening a missing key fails either way and leaves no key open.
  EXPECT_FALSE(registry.OpenKey("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update", false));
  EXPECT_FALSE(registry.OpenKeyReadOnly("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update"));
  EXPECT_FALSE(registry.HasOpenKey());

  // A created key exists even before it holds a value, and after its last value went.
  ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update", true));
  // A separate Registry object sees the new key, so it does not live only in this object's state.
  EXPECT_TRUE(Registry(RegistryRoot::CurrentUser).KeyExists("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update"));
  ASSERT_TRUE(registry.WriteBool("Use TempDir", true));
  // Deleting a value matches its name ignoring case; a second delete of the same value reports
  // false.
  EXPECT_TRUE(registry.DeleteValue("use tempdir"));
  EXPECT_FALSE(registry.DeleteValue("Use TempDir"));
  EXPECT_TRUE(registry.GetValueNames().empty());
  EXPECT_TRUE(Registry(RegistryRoot::CurrentUser).KeyExists("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update"));

  // Read-only keys refuse writes.
  ASSERT_TRUE(registry.OpenKeyReadOnly("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update"));
  EXPECT_FALSE(registry.WriteBool("Use TempDir", true));
  // The value deleted above is still gone after reopening read-only, and the refused write added
  // nothing.
  EXPECT_FALSE(registry.ValueExists("Use TempDir"));

  ASSERT_TRUE(registry.OpenKey(kFormKey + "\\144DPI", true));
  ASSERT_TRUE(registry.WriteInteger("Monitor", 1));
  // After CloseKey no key is open, so the write below fails.
  registry.CloseKey();
  EXPECT_FALSE(registry.WriteInteger("Monitor", 1));
  // Deleting a key removes its whole subtree, here TMainForm and 144DPI below it, while the
  // sibling key stays.
  EXPECT_TRUE(registry.DeleteKey("SOFTWARE\\Quarn & Co. GmbH\\Formulare"));
  EXPECT_FALSE(registry.KeyExists(kFormKey + "\\144DPI"));
  EXPECT_FALSE(registry.KeyExists("SOFTWARE\\Quarn & Co. GmbH\\Formulare"));
  EXPECT_TRUE(registry.KeyExists("SOFTWARE\\Quarn & Co. GmbH\\Internet-Update"));
}

TEST_F(RegistryTest, TheTwoRootsAreSeparateFilesBelowTheirFolders) {
  Registry user(RegistryRoot::CurrentUser);
  ASSERT_TRUE(user.OpenKey("SOFTWARE\\Quarn & Co. GmbH\\LedgerPro", true));
  ASSERT_TRUE(user.WriteBool("UsePublicDocs", true));
  // The same path under the other root is not found: the two roots share no keys.
  EXPECT_FALSE(Registry(RegistryRoot::LocalMachine).KeyExists("SOFTWARE\\Quarn & Co. GmbH\\LedgerPro"));

  // RegistryFile joins the root's folder with the same relative file name; the temporary roots put
  // user/ and machine/ below fRoots.Path().
  EXPECT_EQ(platform::RegistryFile(RegistryRoot::CurrentUser), fRoots.Path() / "user/Quarn/Registry.ini");
  EXPECT_EQ(platform::RegistryFile(RegistryRoot::LocalMachine), fRoots.Path() / "machine/Quarn/Registry.ini");
  // The user file exists on disk once the writes above are done.
  EXPECT_TRUE(std::filesystem::exists(fRoots.Path() / "user/Quarn/Registry.ini"));
}

TEST(RegistryLocation, DefaultsAreTheXdgFolders) {
  // Empty folders clear any override, so RegistryFile falls back to the defaults checked here.
  platform::SetRegistryFolder(RegistryRoot::CurrentUser, {});
  platform::SetRegistryFolder(RegistryRoot::LocalMachine, {});
  // Keeps the variable's value, or its absence, so it can be put back after the checks.
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/qxr-config-home", 1);
  // The user root follows XDG_CONFIG_HOME.
  EXPECT_EQ(platform::RegistryFile(RegistryRoot::CurrentUser), "/tmp/qxr-config-home/Quarn/Registry.ini");
  // The machine root is /etc/xdg whatever the variable holds.
  EXPECT_EQ(platform::RegistryFile(RegistryRoot::LocalMachine), "/etc/xdg/Quarn/Registry.ini");
  if (saved)
    setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  TempRegistryRoots reset;  // leaves the roots pointing away from the real folders
}

}  // namespace
