// The installer's signature: trusted keys from their sources, the check of a
// file against its ".sig", and the start that checks and starts a private copy
// of the update folder's installer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "update/checked_installer_start.h"
#include "update/installer_signature.h"
#include "update/trusted_keys.h"
#include "update/update_server_fixture.h"

using update::TCheckedStartOutcome;
using update::TSignatureState;

namespace {

// Binary and trunc, so the file holds exactly these bytes and nothing from an earlier write.
void Write(const std::string& fileName, const std::string& bytes) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

// Key sources in the order the keys were collected.
std::vector<std::string> Sources(const update::TTrustedKeys& keys) {
  std::vector<std::string> sources;
  for (const auto& key : keys.Keys) sources.push_back(key.Source);
  return sources;
}

}  // namespace

// QXR_UPDATE_KEYS adds its "*.pub" keys after the built-in one; anything else there is a problem or ignored.
TEST(TrustedKeys, BuiltInThenTheFolderOfTheEnvironment) {
  TrustedTestKey trusted;
  const TempDir& folder = trusted.Folder();
  // A valid public key of the wrong type (EC P-256), so loading it must report it as not Ed25519.
  EVP_PKEY* ec = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, ec);
  char* data = nullptr;
  // BIO_get_mem_data points data at the BIO's buffer and returns its length. The string copies the
  // buffer before BIO_free releases it.
  Write(folder.File("b-ec.pub"), std::string(data, static_cast<std::size_t>(BIO_get_mem_data(bio, &data))));
  BIO_free(bio);
  EVP_PKEY_free(ec);
  // A correct PEM frame whose body is no usable key; it is reported like the EC key.
  Write(folder.File("c-damaged.pub"), "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
  Write(folder.File("d-empty.pub"), "");
  // 100000 bytes, which is reported as too large for a key rather than parsed.
  Write(folder.File("e-huge.pub"), std::string(100000, 'x'));
  // A valid key with a name not ending in ".pub". It is neither loaded nor listed as a problem,
  // which is why exactly four problems are expected.
  Write(folder.File("notes.txt"), trusted.Key().PublicPem());

  const update::TTrustedKeys keys = update::TrustedKeys();
  // The built-in key (source "eingebaut") comes first, then the folder's only good key,
  // "test.pub".
  EXPECT_EQ(Sources(keys), (std::vector<std::string>{"eingebaut", folder.File("test.pub")}));
  EXPECT_EQ(keys.Keys[1].Pem, trusted.Key().PublicPem());
  // Problems follow the file names' order b, c, d, e. The empty file is reported as having no PEM,
  // not as the wrong key type.
  ASSERT_EQ(keys.Problems.size(), 4u);
  EXPECT_EQ(keys.Problems[0], folder.File("b-ec.pub") + ": kein Ed25519-Schlüssel");
  EXPECT_EQ(keys.Problems[1], folder.File("c-damaged.pub") + ": kein Ed25519-Schlüssel");
  EXPECT_EQ(keys.Problems[2], folder.File("d-empty.pub") + ": kein öffentlicher Schlüssel (PEM)");
  EXPECT_EQ(keys.Problems[3], folder.File("e-huge.pub") + ": zu groß für einen Schlüssel");
}

// The Windows source, read through the registry seam (an INI file here): one value, two keys.
TEST(TrustedKeys, TheRegistryValueMayHoldSeveralKeys) {
  TempDir machine;
  // LocalMachine registry access is redirected to an INI file in a temporary folder.
  platform::SetRegistryFolder(platform::RegistryRoot::LocalMachine, machine.Path());
  TestSigningKey first, second;
  {
    platform::Registry registry(platform::RegistryRoot::LocalMachine);
    // The second argument creates the key if it does not exist.
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Quarn & Co. GmbH", true));
    // Both PEM blocks go into one string value, back to back.
    ASSERT_TRUE(registry.WriteString("UpdateKeys", first.PublicPem() + second.PublicPem()));
  }
  update::TTrustedKeys keys;
  update::AddKeysFromRegistry(keys);
  // The redirection is undone before any ASSERT can return early, so later tests see the normal
  // registry.
  platform::SetRegistryFolder(platform::RegistryRoot::LocalMachine, {});
  ASSERT_EQ(keys.Keys.size(), 2u);
  EXPECT_EQ(keys.Keys[0].Pem, first.PublicPem());
  EXPECT_EQ(keys.Keys[1].Pem, second.PublicPem());
  // A registry key's source names the full value path.
  EXPECT_EQ(keys.Keys[1].Source, "HKLM\\SOFTWARE\\Quarn & Co. GmbH\\UpdateKeys");
  EXPECT_TRUE(keys.Problems.empty());
}

TEST(InstallerSignature, OnlyATrustedKeysSignatureOverTheWholeFileIsValid) {
  TrustedTestKey trusted;
  TestSigningKey other;
  TempDir folder;
  const std::string installer = folder.File("QVUPDATE.EXE");
  // A 3 MiB body plus a short text, so the whole file, not just its start, has to be covered by
  // the signature.
  const std::string bytes = "installer " + std::string(3 << 20, 'i');
  const struct {
    const char* name;
    std::string installed;
    // A signature length that is one byte short or one byte long, as in the "short" and "long"
    // cases, is invalid.
    std::optional<std::string> signature;  // none: no ".sig"
    TSignatureState state;
  } cases[] = {
      {"valid", bytes, trusted.Key().Sign(bytes), TSignatureState::ssValid},
      {"empty file", "", trusted.Key().Sign(""), TSignatureState::ssValid},
      {"missing", bytes, std::nullopt, TSignatureState::ssMissing},
      {"other key", bytes, other.Sign(bytes), TSignatureState::ssInvalid},
      {"changed file", bytes + "x", trusted.Key().Sign(bytes), TSignatureState::ssInvalid},
      {"short", bytes, trusted.Key().Sign(bytes).substr(0, 63), TSignatureState::ssInvalid},
      {"long", bytes, trusted.Key().Sign(bytes) + "\n", TSignatureState::ssInvalid},
  };
  for (const auto& c : cases) {
    Write(installer, c.installed);
    // The ".sig" left by the previous case is removed first, so a "missing" case really has none.
    std::filesystem::remove(installer + ".sig");
    if (c.signature) Write(installer + ".sig", *c.signature);
    // The key set is read again for each case.
    const auto check = update::CheckSignedInstaller(installer, update::TrustedKeys());
    EXPECT_EQ(check.State, c.state) << c.name << ": " << check.Reason;
    // KeySource names the file of the key that verified the signature, and stays empty for every
    // other state.
    EXPECT_EQ(check.KeySource, c.state == TSignatureState::ssValid ? trusted.Folder().File("test.pub") : "") << c.name;
  }
  // A folder where the signature should be is refused without waiting or reading.
  std::filesystem::remove(installer + ".sig");
  // A directory in place of the signature file must be reported as invalid.
  std::filesystem::create_directory(installer + ".sig");
  EXPECT_EQ(update::CheckSignedInstaller(installer, update::TrustedKeys()).State, TSignatureState::ssInvalid);
}

class CheckedStartTest : public ::testing::Test {
 protected:
  // A request without elevation for the fixture's update folder and program.
  update::TInstallerStartRequest Request() const {
    update::TInstallerStartRequest request;
    request.UpdateFolder = fixture.UpdateFolder();
    request.ProgramFile = fixture.ProgramFile();
    request.DataDir = clients::DataDir();
    request.Elevate = false;
    return request;
  }
  // The text the started installer writes: its tag, the "apps" working folder, the program file
  // and the /APPDATA argument.
  std::string StartedAs(const std::string& tag) {
    return tag + "\n" + (fixture.Suite().Root() / "apps").string() + "\n" + fixture.ProgramFile() + "\n/APPDATA='" +
           clients::DataDir() + "'\n";
  }
  std::string Read(const std::string& fileName) const {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  UpdateServerFixture fixture;
};

// A user of the share replaced QVUPDATE.EXE, or took its signature away: nothing starts, nothing changes.
TEST_F(CheckedStartTest, AChangedOrUnsignedInstallerIsRefusedAndLeftAsItWas) {
  TestSigningKey other;
  // The replacement installer's bytes, written over the placed one in every case.
  const std::string evil = fixture.Installer("boese");
  const struct {
    const char* name = nullptr;
    // An empty string keeps the signature that PlaceInstaller wrote; nullopt removes it; any other
    // string is written as the new signature.
    std::optional<std::string> signature;  // empty: the old one stays; none: removed
    TSignatureState state = TSignatureState::ssMissing;
  } cases[] = {
      {"replaced, old signature", std::string(), TSignatureState::ssInvalid},
      {"replaced, own signature", other.Sign(evil), TSignatureState::ssInvalid},
      {"replaced, no signature", std::nullopt, TSignatureState::ssMissing},
  };
  for (const auto& c : cases) {
    // Each case starts from the genuine installer, then overwrites only the executable.
    fixture.PlaceInstaller(fixture.Installer("echt"));
    Write(fixture.LocalInstaller(), evil);
    if (!c.signature) std::filesystem::remove(fixture.LocalInstaller() + ".sig");
    if (c.signature && !c.signature->empty()) Write(fixture.LocalInstaller() + ".sig", *c.signature);
    // Snapshot of the signature file, to show that the refusal leaves it untouched.
    const std::string signatureBefore = Read(fixture.LocalInstaller() + ".sig");

    const auto result = update::StartCheckedInstaller(Request(), update::TrustedKeys());
    EXPECT_EQ(result.Outcome, TCheckedStartOutcome::csRefused) << c.name;
    EXPECT_EQ(result.Signature.State, c.state) << c.name;
    EXPECT_EQ(result.Message, "Die Signatur des Update-Programms „" + fixture.LocalInstaller() +
                                  "“ ist ungültig. Das Update wird nicht gestartet.")
        << c.name;
    // StartedInstaller with the argument 300 returning empty means nothing was started.
    EXPECT_TRUE(fixture.StartedInstaller(300).empty()) << c.name;
    EXPECT_EQ(Read(fixture.LocalInstaller()), evil) << c.name;
    EXPECT_EQ(Read(fixture.LocalInstaller() + ".sig"), signatureBefore) << c.name;
    // The temporary copy made for the check is deleted after the refusal, leaving "tmp" empty.
    EXPECT_TRUE(std::filesystem::is_empty(fixture.Suite().Root() / "tmp")) << c.name;  // the refused copy is gone
  }
}

// The original is replaced after the check: the checked private copy is what starts, from a folder of its own.
TEST_F(CheckedStartTest, TheCheckedCopyStartsEvenWhenTheOriginalChangesAfterTheCheck) {
  fixture.PlaceInstaller(fixture.Installer("echt"));
  std::string copy;
  // The callback gets the path of the checked copy after the check. The test overwrites the
  // original there, so the start has to use the copy.
  const auto result = update::StartCheckedInstaller(Request(), update::TrustedKeys(), [&](const std::string& checked) {
    copy = checked;
    Write(fixture.LocalInstaller(), fixture.Installer("boese"));
  });
  ASSERT_EQ(result.Outcome, TCheckedStartOutcome::csStarted) << result.Message;
  EXPECT_EQ(fixture.StartedInstaller(), StartedAs("echt"));
  const auto folder = std::filesystem::path(copy).parent_path();
  // The copy does not sit beside the update folder; it lives in a folder of its own.
  EXPECT_NE(folder, std::filesystem::path(fixture.UpdateFolder()).parent_path());
  // That folder's permissions, masked to the permission bits, are owner read, write and execute
  // only.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The copy holds the genuine installer even though the original has been replaced by now.
  EXPECT_EQ(Read(copy), fixture.Installer("echt"));
}

// No installer at all is a start failure as before, not a refused signature.
// An installer that cannot be copied is not started; the reason reads German.
TEST_F(CheckedStartTest, AMissingInstallerFailsToStart) {
  const struct {
    const char* name;
    bool folderInItsPlace;
    const char* reason;
  } cases[] = {
      {"missing", false, "Datei oder Verzeichnis nicht gefunden"},
      {"a folder", true, "Keine gewöhnliche Datei"},
  };
  for (const auto& c : cases) {
    // Clears whatever the previous case left at the installer's path.
    std::filesystem::remove_all(fixture.LocalInstaller());
    // Either a directory takes the installer's place, or only the update folder exists with no
    // installer in it.
    std::filesystem::create_directories(c.folderInItsPlace ? fixture.LocalInstaller() : fixture.UpdateFolder());
    const auto result = update::StartCheckedInstaller(Request(), update::TrustedKeys());
    EXPECT_EQ(result.Outcome, TCheckedStartOutcome::csStartFailed) << c.name;
    // The failure message is the installer path, ": ", then the reason text.
    EXPECT_EQ(result.Message, fixture.LocalInstaller() + ": " + c.reason) << c.name;
  }
}
