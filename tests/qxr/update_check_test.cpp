// qxr update check against the fixture FTP server: the offer, the download,
// a notice (exit 1) and an unreachable server (exit 3); notices escaped, a
// refused login's detail; the signature of a download and qxr update verify.
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>

#include "qxr_fixture.h"
#include "update/update_server_fixture.h"

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string Read(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class QxrUpdateCheck : public ::testing::Test {
 protected:
  // Extra options are appended after the settings folder, so a later --settings in options follows
  // the first one on the command line.
  QxrRun Check(QStringList options = {}) {
    return RunQxr(QStringList{"update", "check", "--settings", QString::fromStdString(clients::SettingsDir())} +
                  options);
  }
  UpdateServerFixture fixture;
};

TEST_F(QxrUpdateCheck, OffersAndDownloadsTheNewestInstaller) {
  // Two installers on the server; the version in the name decides which one is offered.
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1"));
  fixture.Serve("QVUPDATE_5_2_0_0.EXE", fixture.Installer("5.2"));
  fixture.StartServer();
  const std::string size = std::to_string(fixture.Installer("5.2").size());

  const QxrRun offered = Check();
  EXPECT_EQ(offered.exitCode, 0) << offered.err;
  EXPECT_NE(offered.out.find("Offered: QVUPDATE_5_2_0_0.EXE 5.2.0.0 (" + size + " bytes)\n"), std::string::npos)
      << offered.out;
  EXPECT_NE(offered.out.find("Result: offered\n"), std::string::npos) << offered.out;
  // A plain check only reports; without --download nothing is stored locally.
  EXPECT_FALSE(std::filesystem::exists(fixture.LocalInstaller()));

  const QxrRun downloaded = Check({"--download", "--json"});
  EXPECT_EQ(downloaded.exitCode, 0) << downloaded.err;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(downloaded.out)).object();
  EXPECT_EQ(json["result"].toString(), "downloaded");
  EXPECT_EQ(json["offered"].toObject()["file"].toString(), "QVUPDATE_5_2_0_0.EXE");
  EXPECT_EQ(json["signature"].toString(), "valid");
  // The downloaded bytes must equal the 5.2 installer exactly.
  EXPECT_EQ(Read(fixture.LocalInstaller()), fixture.Installer("5.2")) << downloaded.out;
  // Downloading alone must never start the installer.
  EXPECT_TRUE(fixture.StartedInstaller(200).empty());  // never started
}

TEST_F(QxrUpdateCheck, ANoticeEndsWithOneAndNoServerWithThree) {
  fixture.Serve("QVUPDATE_9_0_0_0.EXE", fixture.Installer("9"));
  // A notice on the server takes precedence over the installer that is also served: --download
  // then stores nothing and the run ends with 1.
  fixture.Serve("update.rtf", "{\\rtf1 Heute keine Updates\\par}");
  fixture.StartServer();
  const QxrRun notice = Check({"--download"});
  EXPECT_EQ(notice.exitCode, 1) << notice.err;
  EXPECT_NE(notice.out.find("Heute keine Updates\n"), std::string::npos) << notice.out;
  EXPECT_FALSE(std::filesystem::exists(fixture.LocalInstaller()));

  // Port 1 has no server behind it, so connecting fails and the run ends with 3.
  fixture.UseAccountPort(1);
  const QxrRun unreachable = Check();
  EXPECT_EQ(unreachable.exitCode, 3);
  EXPECT_NE(unreachable.out.find("Verbindung konnte nicht hergestellt werden!"), std::string::npos) << unreachable.out;
  // This second --settings follows the fixture's one; the expected 3 shows the later, nonexistent
  // folder is the one used.
  EXPECT_EQ(Check({"--settings", "/nonexistent/SETTINGS"}).exitCode, 3);
  // start is not a subcommand of update, hence a usage error.
  EXPECT_EQ(RunQxr({"update", "start"}).exitCode, 2);
}

TEST_F(QxrUpdateCheck, ADownloadWithoutSignatureFailsAndSaysSo) {
  // The installer is served without its signature, so the download must be refused and nothing
  // kept.
  fixture.ServeUnsigned("QVUPDATE_5_2_0_0.EXE", fixture.Installer("5.2"));
  fixture.StartServer();
  const QxrRun run = Check({"--download", "--json"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  EXPECT_EQ(json["result"].toString(), "failed");
  EXPECT_EQ(json["signature"].toString(), "missing");
  EXPECT_FALSE(std::filesystem::exists(fixture.LocalInstaller()));
}

// verify: 0 for a valid signature, 1 for a missing or wrong one, 3 without the file.
TEST_F(QxrUpdateCheck, VerifyChecksAnInstallerAgainstItsSignature) {
  // PlaceInstaller puts a signed installer where a download would land; its signature sits beside
  // it as the same name plus ".sig".
  fixture.PlaceInstaller(fixture.Installer("echt"));
  const std::string file = fixture.LocalInstaller();
  const QxrRun valid = RunQxr({"update", "verify", QString::fromStdString(file), "--json"});
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(valid.out)).object();
  EXPECT_EQ(json["signature"].toString(), "valid");
  // The key member names the public key file the signature was checked against.
  EXPECT_EQ(json["key"].toString().toStdString(), fixture.Trusted().Folder().File("test.pub"));

  // Appending one byte changes the content, so the unchanged signature no longer matches.
  std::ofstream(file, std::ios::app) << "x";
  const QxrRun changed = RunQxr({"update", "verify", QString::fromStdString(file)});
  EXPECT_EQ(changed.exitCode, 1);
  EXPECT_NE(changed.out.find("Signature: invalid\n"), std::string::npos) << changed.out;

  // Without the .sig file the result turns from invalid to missing, both with exit code 1.
  std::filesystem::remove(file + ".sig");
  const QxrRun missing = RunQxr({"update", "verify", QString::fromStdString(file)});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("Signature: missing\n"), std::string::npos) << missing.out;
  EXPECT_EQ(RunQxr({"update", "verify", "/nonexistent/QVUPDATE.EXE"}).exitCode, 3);
  // verify without a file argument is a usage error.
  EXPECT_EQ(RunQxr({"update", "verify"}).exitCode, 2);
}

// The server's notice is hostile text: escaped, printed once; an empty one reads once as unavailable.
TEST_F(QxrUpdateCheck, NoticesArePrintedOnceAndEscaped) {
  const struct {
    const char* bytes;
    const char* printed;
  } cases[] = {
      {"Wartung\x1b]0;owned\x07 heute", "Wartung\\x1B]0;owned\\x07 heute\n"},
      {"", "Updates sind zur Zeit nicht verfügbar!\n"},
  };
  fixture.StartServer();
  for (const auto& c : cases) {
    fixture.Serve("update.rtf", c.bytes);
    const QxrRun run = Check();
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto first = run.out.find(c.printed);
    ASSERT_NE(first, std::string::npos) << run.out;
    // Searching again from just after the first hit proves the text is printed only once.
    EXPECT_EQ(run.out.find(c.printed, first + 1), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  }
}

// Support needs the server's words: a refused login prints them, as lines, and --json carries them as "detail".
TEST_F(QxrUpdateCheck, ARefusedLoginPrintsTheDetailAsLines) {
  fixture.StartServer();
  // The update ini's path is read from the environment variable named by kUpdateIniVariable.
  const std::string ini = Read(std::getenv(update::kUpdateIniVariable));
  // Everything from "Password=" onwards is replaced by a wrong password; any keys after it are
  // dropped, and if no Password key exists the new line is simply appended.
  fixture.Suite().UseUpdateIni(ini.substr(0, ini.find("Password=")) + "Password=falsch\r\n");
  const QxrRun text = Check();
  EXPECT_EQ(text.exitCode, 3);
  // The server's 530 reply must appear on its own line right after the connection message.
  EXPECT_NE(text.out.find("Verbindung konnte nicht hergestellt werden!\n530 "), std::string::npos) << text.out;
  // The carriage return from the server's line end must not show up as an escaped \x0D.
  EXPECT_EQ(text.out.find("\\x0D"), std::string::npos) << text.out;

  const QxrRun json = Check({"--json"});
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
  EXPECT_TRUE(object["detail"].toString().startsWith("530")) << json.out;
}
