// The update check against the fixture FTP server: notices, the choice of the
// newest installer, its replacement of QVUPDATE.EXE, and the faults around it;
// the installer names' versions, the fixed version block, RTF notices, and the
// installer's command line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/errors.h"
#include "update/installer_start.h"
#include "update/prg_version.h"
#include "update/rtf_text.h"
#include "update/update_check.h"
#include "update/update_server_fixture.h"

using update::TCheckOutcome;

namespace {

// Reads the whole file as raw bytes. A missing file gives an empty string, because the stream
// fails before the first read.
std::string Read(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists only the names directly inside folder, not the contents of subfolders. directory_iterator
// throws if folder does not exist.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The directory_iterator order is unspecified, so folder listings are sorted before they are
// compared.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// "none" stands for a name that yields no version, so each table row can compare plain strings.
std::string Version(const std::string& name) {
  const auto version = update::InstallerNameVersion(name);
  return version ? update::VersionText(*version) : "none";
}

}  // namespace

TEST(InstallerNameVersion, ReadsFourNumbersAndRefusesOverflow) {
  const struct {
    const char* name;
    const char* version;
  } cases[] = {
      {"QVUPDATE_5_1_0_12.EXE", "5.1.0.12"},
      {"qvupdate_5_2.exe", "5.2.0.0"},
      {"QVUPDATE_5_1x_0_7.Exe", "5.1.0.7"},      // other characters are skipped
      {"QVUPDATE_5_1_0_12_99.EXE", "5.1.0.12"},  // a fifth number is not read
      {"QVUPDATE__.EXE", "0.0.0.0"},             // numbers without digits are 0
      {"QVUPDATE_65535_0_0_65535.EXE", "65535.0.0.65535"},
      {"QVUPDATE_5_65536_0_0.EXE", "none"},  // over 16 bits: no candidate
      {"QVUPDATE_99999999999999999999999_1.EXE", "none"},
      {"QVUPDATE_5_1.ZIP", "none"},
      {"QVUPDATE.EXE", "none"},
      {"XQVUPDATE_5_1.EXE", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Version(c.name), c.version) << c.name;
}

TEST(ReadFileVersion, FindsTheFixedBlockAlsoAcrossChunks) {
  TempDir folder;
  const std::string block = UpdateServerFixture::VersionBlock({7, 3, 2, 41});
  // Offset 10 puts the block near the start. (1 << 20) - 5 = 1,048,571 starts it 5 bytes before
  // the 1 MiB mark, so it straddles that mark. (1 << 20) + 100 puts it wholly after the mark.
  for (std::size_t offset : {std::size_t(10), std::size_t((1 << 20) - 5), std::size_t((1 << 20) + 100)}) {
    std::string bytes(offset, 'x');
    bytes += block + "tail";
    // trunc rewrites a.exe on each pass, so only this pass's block is in the file.
    std::ofstream(folder.File("a.exe"), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(update::VersionText(update::ReadFileVersion(folder.File("a.exe"))), "7.3.2.41") << offset;
  }
  EXPECT_EQ(update::VersionText(update::ReadFileVersion(folder.File("missing.exe"))), "0.0.0.0");
}

TEST(RtfToPlainText, KeepsParagraphsAndDropsTheRest) {
  const struct {
    const char* rtf;
    const char* text;
  } cases[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 Wartung am Montag\par Bitte sp\'e4ter\par})",
       "Wartung am Montag\nBitte später"},
      {R"({\rtf1{\*\generator Writer;}\b fett\b0  und \u8364? Euro\line neu})", "fett und € Euro\nneu"},
      {R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
      {"Nur Text \xfc", "Nur Text ü"},
      {R"({\rtf1{\info{\title Titel}}})", ""},
  };
  // Per the expected texts, control words, font and color tables, info groups and \* destinations
  // vanish. \par and \line become newlines, escaped braces and backslashes stay as literals, and a
  // string without an RTF header passes through with its byte turned into UTF-8.
  for (const auto& c : cases) EXPECT_EQ(update::RtfToPlainText(c.rtf), c.text) << c.rtf;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  struct Run {
    update::TCheckResult result;
    std::vector<std::string> log;
    std::vector<std::string> notices;
  };

  // Both forms overwrite ProgramFolder and UpdateFolder and replace the AddLine and ShowNotice
  // hooks. A caller's Download hook and its other options are kept.
  Run Check(update::TCheckOptions options = {}, update::TUpdateCheckHooks hooks = {}) {
    return Check(fixture, std::move(options), std::move(hooks));
  }
  static Run Check(UpdateServerFixture& server, update::TCheckOptions options = {},
                   update::TUpdateCheckHooks hooks = {}) {
    Run run;
    // The log color is ignored, and every line and every notice is recorded in order for the
    // assertions.
    hooks.AddLine = [&run](const std::string& line, update::TLogColor) { run.log.push_back(line); };
    hooks.ShowNotice = [&run](const std::string& text) { run.notices.push_back(text); };
    options.ProgramFolder = "QVRECHTE";
    options.UpdateFolder = server.UpdateFolder();
    // The update folder is created before each run, so every check starts with it present, even on
    // a fresh fixture.
    std::filesystem::create_directories(options.UpdateFolder);
    // A new TQVFtp is made for every run, so no connection or login carries over from one check to
    // the next.
    update::TQVFtp ftp;
    ftp.InitAccountLoginParams(update::TQVFTPAccount::facUpdates);
    update::TUpdateCheck check(ftp, hooks);
    run.result = check.Run(options);
    return run;
  }
  // True only if some logged line matches exactly. A line that merely contains the text does not
  // count.
  static bool Logged(const Run& run, const std::string& line) {
    return std::find(run.log.begin(), run.log.end(), line) != run.log.end();
  }

  // A new server for each case of a table; `fixture` names the new one.
  void FreshServer() {
    // The old server, with its folders, is destroyed before the new one is built, so a case never
    // sees files from the one before.
    own.reset();
    own.emplace();
  }

  std::optional<UpdateServerFixture> own;
  // This is bound to the object inside own and builds the first server when the test is
  // constructed. Later emplaces reuse the same storage, so fixture always names the current
  // server.
  UpdateServerFixture& fixture = own.emplace();
};

// Which listing stops the update, and with what.
TEST_F(UpdateCheckTest, NoticesStopTheUpdate) {
  const struct {
    const char* name;
    const char* noticeFile;
    const char* bytes;
    const char* shown;  // the notice shown, or the line logged for an empty notice
  } cases[] = {
      {"program folder", "QVRECHTE/Update.RTF", R"({\rtf1 Rechteverwaltung: bitte warten\par})",
       "Rechteverwaltung: bitte warten"},
      {"root", "update.rtf", "Server in Wartung", "Server in Wartung"},
      {"empty", "update.rtf", "", "Updates sind zur Zeit nicht verfügbar!"},
  };
  for (const auto& c : cases) {
    FreshServer();
    // A newer installer is on offer, so the coNotice outcome shows that the notice wins over an
    // available update.
    fixture.Serve("QVUPDATE_9_0_0_0.EXE", fixture.Installer("neu"));
    // A notice inside another program's folder (ANDERES) must not stop the update. Only QVRECHTE's
    // notice or the root notice counts.
    fixture.ServeFolder("ANDERES");
    fixture.Serve("ANDERES/update.rtf", "nicht unseres");
    fixture.Serve(c.noticeFile, c.bytes);
    fixture.StartServer();
    const Run run = Check();
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNotice) << c.name;
    EXPECT_EQ(run.result.Notice, c.shown) << c.name;
    // An empty notice file shows no notice; its fixed text is written to the log instead.
    if (std::string(c.bytes).empty())
      EXPECT_TRUE(Logged(run, c.shown)) << c.name;
    else
      EXPECT_EQ(run.notices, std::vector<std::string>{c.shown}) << c.name;
    // When a notice stops the check, no installer is fetched at all.
    EXPECT_FALSE(std::filesystem::exists(fixture.LocalInstaller())) << c.name;
  }
}

TEST_F(UpdateCheckTest, OnlyTheNewestInstallerIsFetchedWithTheServersTime) {
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1.0.12"));
  fixture.Serve("qvupdate_5_2.exe", fixture.Installer("5.2"));
  fixture.Serve("QVUPDATE_5_1_9_9.EXE", fixture.Installer("5.1.9.9"));
  // Read in full, 5.70000 would be the newest, but 70000 does not fit in 16 bits, so the name is
  // no candidate.
  fixture.Serve("QVUPDATE_5_70000.EXE", fixture.Installer("overflow"));
  fixture.Serve("README.TXT", "x");
  // The served file is dated 40 days back, so a local copy dated at download time would fail the
  // check at the end.
  const auto serverTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40);
  std::filesystem::last_write_time(fixture.Served("qvupdate_5_2.exe"), serverTime);
  fixture.PlaceInstaller(fixture.Installer("alt", {5, 0, 0, 0}));
  fixture.StartServer();

  const Run run = Check();
  ASSERT_EQ(run.result.Outcome, TCheckOutcome::coInstalled);
  EXPECT_EQ(run.result.Offer->FileName, "qvupdate_5_2.exe");
  EXPECT_TRUE(Logged(run, "Update-Kompenente wird aktualisiert 5.2.0.0"));
  EXPECT_EQ(Read(fixture.LocalInstaller()), Read(fixture.Served("qvupdate_5_2.exe")));
  // After the replacement, only QVUPDATE.EXE and its signature remain; the download's own name
  // does not.
  EXPECT_EQ(Sorted(FolderEntries(fixture.UpdateFolder())),
            (std::vector<std::string>{"QVUPDATE.EXE", "QVUPDATE.EXE.sig"}));
  EXPECT_EQ(Read(fixture.LocalInstaller() + ".sig"), Read(fixture.Served("qvupdate_5_2.exe.sig")));
  EXPECT_EQ(run.result.Signature->State, update::TSignatureState::ssValid);
  const auto localTime = std::filesystem::last_write_time(fixture.LocalInstaller());
  // The local copy takes the server's time, within 61 seconds, rather than the moment of the
  // download.
  EXPECT_LT(std::chrono::abs(localTime - serverTime), std::chrono::seconds(61));
}

TEST_F(UpdateCheckTest, NothingNewerKeepsTheInstallerAndOffersNothing) {
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1.0.12"));
  // The local version equals the best on offer. Only a strictly newer version triggers a download.
  const std::string current = fixture.Installer("aktuell", {5, 1, 0, 12});
  fixture.PlaceInstaller(current);
  fixture.StartServer();
  const Run run = Check();
  EXPECT_EQ(run.result.Outcome, TCheckOutcome::coUpToDate);
  EXPECT_TRUE(Logged(run, "Update-Komponenten sind Ok."));
  EXPECT_FALSE(run.result.Offer);
  EXPECT_EQ(Read(fixture.LocalInstaller()), current);
}

// The server lists more bytes than arrive (a transfer cut short): the old installer stays.
TEST_F(UpdateCheckTest, AnIncompleteOrAbortedDownloadLeavesTheOldInstaller) {
  fixture.Serve("QVUPDATE_6_0_0_0.EXE", std::string(5000, 'n'));
  fixture.PlaceInstaller("alt");
  fixture.StartServer();
  const struct {
    const char* name;
    bool abort;
    const char* logged;
  } cases[] = {
      {"short", false, "Die Datei QVUPDATE_6_0_0_0.EXE ist unvollständig angekommen!"},
      {"aborted", true, "Herunterladen der Update-Komponenten abgebrochen"},
  };
  for (const auto& c : cases) {
    update::TUpdateCheckHooks hooks;
    // This stands in for the real transfer. For FSize 5000 it writes 2500 bytes under the item's
    // name, then reports success with a short file ("short") or an abort ("aborted").
    hooks.Download = [&c](update::TQVFtp&, const update::TFtpFileListItem& item, const std::string& folder,
                          bool& aborted) {
      // folder + fFileName relies on the update folder ending in a separator.
      std::ofstream(folder + item.fFileName, std::ios::binary) << std::string(item.FSize / 2, 'n');
      aborted = c.abort;
      return !c.abort;
    };
    const Run run = Check({}, hooks);
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coFailed) << c.name;
    EXPECT_TRUE(Logged(run, c.logged)) << c.name;
    EXPECT_EQ(Read(fixture.LocalInstaller()), "alt") << c.name;
  }
}

// A download counts only with a trusted signature: otherwise it is deleted and
// QVUPDATE.EXE with its signature stays as it was.
TEST_F(UpdateCheckTest, AnInstallerWithoutAValidSignatureIsRefused) {
  // This key's public half is never placed in the trusted folder, so its signatures match no
  // trusted key.
  TestSigningKey other;
  const std::string offered = fixture.Installer("neu", {6, 0, 0, 0});
  const struct {
    const char* name = nullptr;
    std::optional<std::string> signature;  // none: the server has no ".sig"
    const char* reason = nullptr;
    update::TSignatureState state = update::TSignatureState::ssMissing;
  } cases[] = {
      {"missing", std::nullopt, "Der Server bietet keine Signatur an.", update::TSignatureState::ssMissing},
      {"other key", other.Sign(offered), "Die Signatur passt zu keinem vertrauenswürdigen Schlüssel.",
       update::TSignatureState::ssInvalid},
      {"changed file", fixture.Trusted().Key().Sign(offered + "x"),
       "Die Signatur passt zu keinem vertrauenswürdigen Schlüssel.", update::TSignatureState::ssInvalid},
      {"huge", std::string(1 << 20, 's'), "Die Signatur ist länger als 64 Bytes.", update::TSignatureState::ssInvalid},
  };
  fixture.PlaceInstaller(fixture.Installer("alt", {5, 0, 0, 0}));
  const std::string oldSignature = Read(fixture.LocalInstaller() + ".sig");
  // ServeUnsigned leaves the .sig under the test's control. Each case then serves its own
  // signature, or none.
  fixture.ServeUnsigned("QVUPDATE_6_0_0_0.EXE", offered);
  fixture.StartServer();
  for (const auto& c : cases) {
    // The previous case's signature is removed on each pass, so "missing" really has no .sig on
    // the server.
    std::filesystem::remove(fixture.Served("QVUPDATE_6_0_0_0.EXE.sig"));
    if (c.signature) fixture.ServeUnsigned("QVUPDATE_6_0_0_0.EXE.sig", *c.signature);
    const Run run = Check();
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coFailed) << c.name;
    ASSERT_TRUE(run.result.Signature) << c.name;
    EXPECT_EQ(run.result.Signature->State, c.state) << c.name;
    EXPECT_TRUE(Logged(run,
                       "Die Signatur des Update-Programms „QVUPDATE_6_0_0_0.EXE“ ist ungültig. Das Update wird "
                       "nicht gestartet."))
        << c.name;
    EXPECT_TRUE(Logged(run, c.reason)) << c.name;
    EXPECT_EQ(Read(fixture.LocalInstaller()), fixture.Installer("alt", {5, 0, 0, 0})) << c.name;
    // A refused download touches neither the old installer nor its old signature file.
    EXPECT_EQ(Read(fixture.LocalInstaller() + ".sig"), oldSignature) << c.name;
    EXPECT_EQ(Sorted(FolderEntries(fixture.UpdateFolder())),
              (std::vector<std::string>{"QVUPDATE.EXE", "QVUPDATE.EXE.sig"}))
        << c.name;
  }
}

// TLS=1 requires FTP over explicit TLS with a certificate the client trusts; never plain FTP.
TEST_F(UpdateCheckTest, RequiredTlsConnectsOnlyToAServerWithATrustedCertificate) {
  const struct {
    const char* name;
    bool tlsServer;
    bool trustCertificate;
    TCheckOutcome outcome;
    const char* logged;  // the last line
  } cases[] = {
      {"TLS, trusted", true, true, TCheckOutcome::coInstalled, nullptr},
      {"TLS, unknown certificate", true, false, TCheckOutcome::coNoConnection,
       "Das Zertifikat des Servers ist nicht vertrauenswürdig oder gehört nicht zu seinem Namen."},
      {"plain server", false, true, TCheckOutcome::coNoConnection,
       "Der Server bietet keine verschlüsselte Verbindung (TLS) an, das Update verlangt sie."},
  };
  for (const auto& c : cases) {
    FreshServer();
    // Made in the fixture's temporary folder, so it goes with the fixture.
    TempDir certificates;
    const std::string certificate = certificates.File("cert.pem"), key = certificates.File("key.pem");
    ASSERT_EQ(QProcess::execute("openssl",
                                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                 "-keyout", QString::fromStdString(key), "-out", QString::fromStdString(certificate)}),
              0);
    fixture.Serve("QVUPDATE_6_0_0_0.EXE", fixture.Installer("neu"));
    FtpServerOptions options;
    if (c.tlsServer) {
      options.TlsCertificate = certificate;
      options.TlsKey = key;
    }
    fixture.StartServer(options);
    // With CAFile, the client trusts exactly this self-signed certificate. With only TLS=1 it has
    // no reason to trust it, and a plain server must be refused.
    fixture.AddAccountLines(c.trustCertificate ? "TLS=1\r\nCAFile=" + certificate + "\r\n" : "TLS=1\r\n");
    const Run run = Check();
    EXPECT_EQ(run.result.Outcome, c.outcome) << c.name << ": " << run.log.back();
    if (c.logged) {
      // Told to every user, not only in service mode; libcurl's words stay the detail.
      EXPECT_EQ(run.log.back(), std::string("Verbindung konnte nicht hergestellt werden!\r\n") + c.logged) << c.name;
      // A refused connection still keeps libcurl's own message in ErrorDetail.
      EXPECT_FALSE(run.result.ErrorDetail.empty()) << c.name;
    } else
      EXPECT_EQ(Read(fixture.LocalInstaller()), fixture.Installer("neu")) << c.name;
  }
}

TEST_F(UpdateCheckTest, ALocalFolderSkipsTheServerAndAnUnreachableServerIsReported) {
  fixture.UseAccountPort(1);  // nothing listens there
  update::TCheckOptions options;
  // With LocalDir set, the check never contacts the server, so the dead port 1 does not matter.
  options.Settings.Ftp.LocalDir = fixture.UpdateFolder();
  std::filesystem::create_directories(fixture.UpdateFolder());
  EXPECT_EQ(Check(options).result.Outcome, TCheckOutcome::coLocalDir);

  // Without LocalDir, the same settings try port 1 and the check ends with no connection.
  const Run run = Check();
  EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNoConnection);
  EXPECT_EQ(
      run.log.back(),
      "Verbindung konnte nicht hergestellt werden!\r\nÜberprüfen Sie die Internetverbindung und die Einstellungen");
}

// Servers without MLSD answer LIST in their family's form; whatever the form,
// the folder's installers and notices are found. Some forms are read line by
// line, the others name by name (NLST, SIZE, MDTM).
TEST_F(UpdateCheckTest, EveryListingFormShowsTheFolder) {
  // Each form gets a fresh server, so the removed QVRECHTE folder of one pass cannot affect the
  // next.
  for (const char* form : {"unix", "unix-iso", "dos", "names", "vms"}) {
    FreshServer();
    fixture.Serve("QVUPDATE_5_2_0_0.EXE", std::string(119, 'i'));
    fixture.Serve("QVUPDATE_5_1_0_0.EXE", std::string(5, 'i'));
    fixture.Serve("QVRECHTE/update.rtf", "Wartung");
    fixture.Serve("README.TXT", "x");
    FtpServerOptions options;
    options.ListForm = form;
    fixture.StartServer(options);
    update::TCheckOptions check;
    // With Download false, the check ends at coOffered and fetches nothing.
    check.Download = false;
    const Run run = Check(fixture, check);
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNotice) << form;
    EXPECT_EQ(run.notices, std::vector<std::string>{"Wartung"}) << form;

    // Once the notice folder is gone, the same listing leads to an offer instead of a notice.
    std::filesystem::remove_all(fixture.Served("QVRECHTE"));
    const Run offered = Check(fixture, check);
    ASSERT_EQ(offered.result.Outcome, TCheckOutcome::coOffered) << form;
    EXPECT_EQ(offered.result.Offer->FileName, "QVUPDATE_5_2_0_0.EXE") << form;
    // The two installers have different sizes (119 and 5), so this shows that the size belongs to
    // the chosen file.
    EXPECT_EQ(offered.result.Offer->Size, 119) << form;
    // The served file was just written, so its listed time must be recent.
    EXPECT_GT(offered.result.Offer->ModifiedDate, base::NowAsDateTime() - 1) << form;
  }
}

// Without update.ini, or without its Host=, the update is not set up: said as
// such, not as a network fault.
TEST_F(UpdateCheckTest, AnUpdateNotSetUpSaysSo) {
  // First no update.ini at all, then one with an [Update] section but no Host= line.
  for (const char* ini : {"", "[Update]\r\nAccountsFileURL=https://www.example.test/x\r\n"}) {
    fixture.Suite().UseUpdateIni(ini);
    const Run run = Check();
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNotSetUp) << ini;
    // Exactly one log line is written, so no connection attempt or network error follows the
    // message.
    ASSERT_EQ(run.log.size(), 1u) << ini;
    EXPECT_NE(run.log.front().find("nicht eingerichtet"), std::string::npos) << run.log.front();
  }
}

// libcurl's and the system's English stays out of the log; service mode adds it as the detail.
TEST_F(UpdateCheckTest, ErrorsReadGermanWithTheDetailOnlyInServiceMode) {
  fixture.UseAccountPort(1);  // nothing listens there
  for (const bool serviceMode : {false, true}) {
    update::TCheckOptions options;
    options.ServiceMode = serviceMode;
    const Run run = Check(options);
    EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNoConnection);
    // "onnect" matches both "Connect" and "connect" in libcurl's or the system's text.
    EXPECT_NE(run.result.ErrorDetail.find("onnect"), std::string::npos) << run.result.ErrorDetail;
    // In service mode, the detail is put in parentheses after the German text. Otherwise only the
    // general advice is shown.
    const std::string expected = serviceMode
                                     ? "Keine Verbindung zum Server möglich (" + run.result.ErrorDetail + ")"
                                     : std::string("Überprüfen Sie die Internetverbindung und die Einstellungen");
    EXPECT_EQ(run.log.back(), "Verbindung konnte nicht hergestellt werden!\r\n" + expected);
  }
}

// The README's way to try the update: a test installer of scripts/make-test-installer
// carries its version, so a second check finds it up to date instead of fetching it again.
TEST_F(UpdateCheckTest, TheReadmeTestInstallerIsFetchedOnce) {
  QProcess make;
  // The script is run through bash with the version and the served folder; Served("") yields the
  // folder path itself.
  make.start(QStringLiteral("/bin/bash"), {QStringLiteral(QXR_TEST_SUPPORT_DIR "/../../scripts/make-test-installer"),
                                           "5.2.0.300", QString::fromStdString(fixture.Served(""))});
  // The script gets at most 10 seconds, and its stderr is shown if it fails.
  ASSERT_TRUE(make.waitForFinished(10000));
  ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
  const std::string installer = fixture.Served("QVUPDATE_5_2_0_300.EXE");
  EXPECT_EQ(update::VersionText(update::ReadFileVersion(installer)), "5.2.0.300");
  fixture.SignServed("QVUPDATE_5_2_0_300.EXE");  // as scripts/run's serve mode does
  fixture.StartServer();
  EXPECT_EQ(Check().result.Outcome, TCheckOutcome::coInstalled);
  const Run again = Check();
  EXPECT_EQ(again.result.Outcome, TCheckOutcome::coUpToDate);
  EXPECT_EQ(update::VersionText(again.result.Installed), "5.2.0.300");
}

TEST_F(UpdateCheckTest, AnEmptyListingFindsNoData) {
  // Nothing is served, so the listing is empty.
  fixture.StartServer();
  const Run run = Check();
  EXPECT_EQ(run.result.Outcome, TCheckOutcome::coNoData);
  EXPECT_TRUE(Logged(run, "Es wurden keine Daten gefunden"));
}

// The installer's command line: program path, data folder and mode, exactly.
TEST(UpdateFolder, IsCreatedWithItsParentsOrRaisesWhy) {
  TempDir dir;
  const std::string nested = dir.File("a/b/UPDATE/");
  // Parent folders a and b are created along the way.
  update::CreateUpdateFolder(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  update::CreateUpdateFolder(nested);  // already there: fine
  std::ofstream(dir.File("datei")) << "x";
  try {
    // A folder below a regular file can never be created, so an EFileError must be thrown.
    update::CreateUpdateFolder(dir.File("datei/UPDATE/"));
    FAIL() << "a folder below a file was reported as created";
  } catch (const base::EFileError& error) {
    EXPECT_EQ(error.Kind(), base::TErrorKind::File);
    // rfind(..., 0) == 0 checks only that the message starts with this text; the rest of the
    // message may vary.
    EXPECT_EQ(std::string(error.what()).rfind("Verzeichnis \"" + dir.File("datei/UPDATE/") + "\" nicht anlegbar!\r", 0),
              0u)
        << error.what();
  }
}

TEST(InstallerStart, PlansTheArgumentsOfEachMode) {
  TempDir folder;
  std::filesystem::create_directories(folder.Path() / "real" / "data");
  std::ofstream(folder.File("real/prog")) << "x";
  // link points to real, so paths through link/ name the same files.
  std::filesystem::create_symlink(folder.Path() / "real", folder.Path() / "link");
  const std::string real = folder.File("real/prog");
  const std::string link = folder.File("link/prog");

  update::TInstallerStartRequest request;
  request.UpdateFolder = "/upd/";
  request.ProgramFile = real;
  // In the loop, the data folder is passed through link/ and appears as given in APPDATA.
  request.DataDir = folder.File("link/data") + "/";
  const struct {
    const char* name;
    bool server, autoMode;
    const char* tool;
    bool toolAutoInstall;
    std::vector<std::string> mode;
  } cases[] = {
      {"menu", false, false, "", true, {}},
      {"server", true, true, "X", true, {"/SERVERUPDATE"}},
      {"auto", false, true, "X", true, {"/AUTO"}},
      {"tool", false, false, "REORG", true, {"/TOOL=REORG", "/AUTOINSTALL"}},
      {"tool only", false, false, "REORG", false, {"/TOOL=REORG"}},
  };
  for (const auto& c : cases) {
    request.ServerUpdate = c.server;
    request.Auto = c.autoMode;
    request.Tool = c.tool;
    request.ToolAutoInstall = c.toolAutoInstall;
    // An empty helper means the installer itself is the program started.
    const auto launch = update::PlanInstallerStart(request, {});
    // Every mode starts with the program path and the data folder in single quotes, followed by
    // that mode's flags.
    std::vector<std::string> expected = {real, "/APPDATA='" + request.DataDir + "'"};
    expected.insert(expected.end(), c.mode.begin(), c.mode.end());
    EXPECT_EQ(launch.Program, "/upd/QVUPDATE.EXE") << c.name;
    EXPECT_EQ(launch.Arguments, expected) << c.name;
    // The working directory is the real folder of the program file.
    EXPECT_EQ(launch.WorkingDir, folder.File("real")) << c.name;
  }

  // Started through a link: both paths canonical; elevated through the helper.
  request = {};
  request.UpdateFolder = "/upd/";
  // The quotes around the program path are dropped, as the expected arguments show.
  request.ProgramFile = "\"" + link + "\"";
  request.DataDir = folder.File("link/data") + "/";
  const auto launch = update::PlanInstallerStart(request, "/usr/bin/pkexec");
  EXPECT_EQ(launch.Program, "/usr/bin/pkexec");
  EXPECT_EQ(launch.Arguments,
            (std::vector<std::string>{"/upd/QVUPDATE.EXE", real, "/APPDATA='" + folder.File("real/data") + "/'"}));
}

TEST(InstallerStart, StartsTheScriptDetachedOrReportsWhy) {
  UpdateServerFixture fixture;
  fixture.PlaceInstaller(fixture.Installer("gestartet"));
  update::TInstallerStartRequest request;
  request.UpdateFolder = fixture.UpdateFolder();
  request.ProgramFile = fixture.ProgramFile();
  request.DataDir = clients::DataDir();
  request.Auto = true;
  request.Elevate = false;
  // nullopt means the installer was started.
  ASSERT_EQ(update::StartInstaller(request), std::nullopt);
  // The recorded start holds the installer's text, then the suite's apps folder, then each
  // argument on its own line in order.
  EXPECT_EQ(fixture.StartedInstaller(), "gestartet\n" + (fixture.Suite().Root() / "apps").string() + "\n" +
                                            fixture.ProgramFile() + "\n/APPDATA='" + clients::DataDir() + "'\n/AUTO\n");

  // Without QVUPDATE.EXE the start must fail and return an error.
  std::filesystem::remove(fixture.LocalInstaller());
  const auto error = update::StartInstaller(request);
  ASSERT_TRUE(error);
  // The text breaks lines with \r and ends with the detail followed by a full stop.
  EXPECT_EQ(update::InstallerStartErrorText("/upd/", "kaputt"),
            "Programm \"/upd/QVUPDATE.EXE\"\rkonnte nicht mit Administratorrechten gestartet werden!\rkaputt.");
}

int main(int argc, char** argv) {
  // The QCoreApplication exists before any test runs, so tests using QProcess and the fixture
  // server have an application object.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
