/*
 * Tests how the client resolves its program, data, settings and helper folders from a described
 * environment. ResolveFolders takes a TPathsEnvironment built by the SuiteFolders fixture: program
 * location, common documents folder, arguments, Windows version, network-drive and terminal facts.
 * It returns the folder set and creates some of those folders on disk. InitPaths stores the set
 * for the process-wide accessors and ends the process with code 1 on a startup path error.
 * Registry values written through SetMachineValue steer the common documents fallback and the
 * UsePublicDocs choice.
 */
#include "clients/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "clients/terminal.h"
#include "platform/registry.h"
#include "suite_folders.h"

namespace {

namespace fs = std::filesystem;
using clients::GetParamValue;
using clients::ResolveFolders;
using clients::TPathsEnvironment;

class PathsTest : public ::testing::Test {
 protected:
  // Writes one local-machine value, as a string or a 32-bit integer depending on which alternative
  // the variant holds. An ASSERT failure returns only from this helper, but gtest still records it
  // against the running test.
  void SetMachineValue(const std::string& key, const std::string& name, const platform::RegistryValue& value) {
    platform::Registry registry(platform::RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(key, true));
    if (const auto* text = std::get_if<std::string>(&value)) {
      ASSERT_TRUE(registry.WriteString(name, *text));
    } else {
      ASSERT_TRUE(registry.WriteInteger(name, std::get<std::int32_t>(value)));
    }
  }

  // A throw-away machine layout under its own root. Folder(p) names a folder below that root with
  // a trailing slash, which is why the expectations append subfolders directly.
  SuiteFolders fMachine;
};

TEST_F(PathsTest, BelowTheQuarnProgramFolderTheDataLiveInTheCommonDocuments) {
  // A program below the vendor's product folder keeps its data in the product folder of the common
  // documents. Settings, update, docs and logs follow the data, while the form, preset and
  // update-info folders stay beside the program.
  const auto folders = ResolveFolders(fMachine.Environment("opt/QUARN/LedgerPro/rightsadmin"));
  const std::string program = fMachine.Folder("opt/QUARN/LedgerPro");
  const std::string data = fMachine.Folder("srv/QUARN");
  EXPECT_TRUE(folders.UsePublicDocs);
  EXPECT_EQ(folders.ProgramDir, program);
  EXPECT_EQ(folders.PublicDataDir, data);
  EXPECT_EQ(folders.DataDir, data);
  EXPECT_EQ(folders.SettingsDir, data + "SETTINGS/");
  EXPECT_EQ(folders.SettingsFormDir, data + "SETTINGS/FORMULAR/");
  EXPECT_EQ(folders.UpdateDir, data + "UPDATE/");
  EXPECT_EQ(folders.DocsDir, data + "Docs/");
  EXPECT_EQ(folders.LogsDir, data + "Logs/");
  EXPECT_EQ(folders.FormDir, program + "FORMULAR/");
  EXPECT_EQ(folders.PresetDir, program + "VORGABEN/");
  EXPECT_EQ(folders.UpdInfoDir, program + "UPDINFO/");
  // ResolveFolders creates the settings form folder, not just names it.
  EXPECT_TRUE(fs::is_directory(folders.SettingsFormDir));
}

TEST_F(PathsTest, AnInstallationElsewhereKeepsItsDataBesideTheProgram) {
  // Three locations outside the vendor's program tree all keep their data beside the program,
  // while the public data folder still points into the common documents.
  for (const std::string program : {"apps/qv/rightsadmin", "opt/Andere/rightsadmin", "opt/rightsadmin"}) {
    SCOPED_TRACE(program);
    const auto folders = ResolveFolders(fMachine.Environment(program));
    EXPECT_EQ(folders.DataDir, folders.ProgramDir);
    EXPECT_EQ(folders.SettingsDir, folders.ProgramDir + "SETTINGS/");
    EXPECT_EQ(folders.PublicDataDir, fMachine.Folder("srv/QUARN"));
  }
}

TEST_F(PathsTest, TheDataDirOptionWins) {
  // The wanted folder name contains a space, so the cases show both ways an option can carry it:
  // single quotes spanning several arguments, or %20 escapes.
  const std::string wanted = (fMachine.Root() / "Mein Daten").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string dataDir;
  };
  // Each case expects exactly one trailing slash, whether or not the option value already ended
  // with one.
  const Case cases[] = {
      {{"/DATADIR=" + wanted}, wanted + "/"},
      {{"/DATADIR=" + wanted + "/"}, wanted + "/"},
      {{"/x", "/DATADIR='" + (fMachine.Root() / "Mein").string(), "Daten'", "/y"}, wanted + "/"},
      {{"/DATADIR=" + (fMachine.Root() / "Mein%20Daten").string()}, wanted + "/"},
      {{"/DATADIR='" + (fMachine.Root() / "Mein%20Daten").string() + "'"}, wanted + "/"},
  };
  // The option wins over both the common documents layout and the beside-the-program layout.
  for (const std::string program : {"opt/QUARN/LedgerPro/rightsadmin", "apps/qv/rightsadmin"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(program + " " + c.arguments.back());
      auto environment = fMachine.Environment(program);
      environment.arguments = c.arguments;
      const auto folders = ResolveFolders(environment);
      EXPECT_EQ(folders.DataDir, c.dataDir);
      EXPECT_EQ(folders.SettingsDir, c.dataDir + "SETTINGS/");
    }
  }
  // Written in lower case the option is not recognised.
  auto environment = fMachine.Environment("apps/qv/rightsadmin");
  environment.arguments = {"/datadir=" + wanted};
  EXPECT_EQ(ResolveFolders(environment).DataDir, fMachine.Folder("apps/qv"));
}

TEST(GetParamValue, FindsTheFirstOptionAndJoinsQuotedParts) {
  struct Case {
    std::vector<std::string> arguments;
    const char* value;
  };
  // A match needs the leading slash, the exact upper-case name and the equals sign, and the first
  // match wins. A value opening with a single quote is joined by single spaces with the following
  // arguments up to the one ending in a quote, or up to the last argument. Only the first part has
  // %20 replaced by a space, so '%%2020' becomes '% 20'.
  const Case cases[] = {
      {{}, ""},
      {{"DATADIR=x", "-DATADIR=x", "/DATADIRX=x", "/DATADIR"}, ""},
      {{"/DATADIR=a", "/DATADIR=b"}, "a"},
      {{"/DATADIR="}, ""},
      {{"/DATADIR=a%20b%20%20c"}, "a b  c"},
      {{"/DATADIR=%%2020"}, "% 20"},
      {{"/DATADIR='C:\\Meine", "Daten\\Hof'", "/NEXT"}, "C:\\Meine Daten\\Hof"},
      {{"/DATADIR='C:\\A", "B", "C'"}, "C:\\A B C"},
      {{"/DATADIR='C:\\A", "B"}, "C:\\A B"},                 // runs out without a closing quote
      {{"/DATADIR='C:\\A'", "B'"}, "C:\\A"},                 // closed at once
      {{"/DATADIR='", "B'"}, ""},                            // one quote opens and closes
      {{"/DATADIR='C:\\A%20B", "C%20D'"}, "C:\\A B C%20D"},  // only the first part is unescaped
      {{"/DATADIR=C:\\A'"}, "C:\\A'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GetParamValue("DATADIR", c.arguments), c.value);
  }
}

TEST_F(PathsTest, AProgramOnANetworkDriveKeepsItsDataBesideIt) {
  auto environment = fMachine.Environment("opt/QUARN/LedgerPro/rightsadmin");
  // On a network drive the data stay beside the program, even below the vendor's program folder.
  environment.programOnNetworkDrive = true;
  const auto folders = ResolveFolders(environment);
  EXPECT_EQ(folders.DataDir, fMachine.Folder("opt/QUARN/LedgerPro"));
}

TEST_F(PathsTest, WithoutCommonDocumentsTheSettingsFolderIsRelative) {
  // Relative folders are created in the current directory, so it is moved into the fixture root
  // and restored straight after the call.
  const fs::path saved = fs::current_path();
  fs::current_path(fMachine.Root());  // the relative folders are created here
  auto environment = fMachine.Environment("opt/QUARN/LedgerPro/rightsadmin");
  // With no common documents folder given and no registry fallback, the data folder is the empty
  // string and every derived folder becomes relative.
  environment.commonDocumentsFolder.clear();
  const auto folders = ResolveFolders(environment);
  fs::current_path(saved);
  EXPECT_EQ(folders.PublicDataDir, "");
  EXPECT_EQ(folders.DataDir, "");
  EXPECT_EQ(folders.SettingsDir, "SETTINGS/");
  EXPECT_TRUE(fs::is_directory(fMachine.Root() / "SETTINGS/FORMULAR"));
}

TEST_F(PathsTest, CommonDocumentsComeFromTheShellOrTheMachinesShellFolders) {
  // Given a shell folder, the vendor subfolder is appended with a trailing slash. Given an empty
  // one, the machine's Shell Folders value is used instead, and the result is nullopt while that
  // value is absent.
  EXPECT_EQ(clients::GetCommonDocsDir("/srv"), "/srv/QUARN/");
  EXPECT_EQ(clients::GetCommonDocsDir(""), std::nullopt);
  SetMachineValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Common Documents",
                  fMachine.CommonDocs() + "2");
  // Once the registry value exists, the empty argument resolves through it.
  EXPECT_EQ(clients::GetCommonDocsDir(""), fMachine.Folder("srv2/QUARN"));

  auto environment = fMachine.Environment("opt/QUARN/LedgerPro/rightsadmin");
  environment.commonDocumentsFolder.clear();
  // ResolveFolders uses the same fallback when the environment gives no common documents folder.
  EXPECT_EQ(ResolveFolders(environment).DataDir, fMachine.Folder("srv2/QUARN"));
}

TEST_F(PathsTest, UsePublicDocsComesFromTheProductsMachineKey) {
  // UsePublicDocs is a 32-bit 0 or 1 under the machine key of the product that the executable's
  // name maps to.
  SetMachineValue(clients::RegistryBase + "LedgerPro", "UsePublicDocs", std::int32_t{0});
  SetMachineValue(clients::RegistryBase + "BILLING", "UsePublicDocs", std::int32_t{1});
  struct Case {
    const char* program;
    bool usePublicDocs;
  };
  const Case cases[] = {
      {"opt/QUARN/LP/rightsadmin", true},  // no product key
      {"opt/QUARN/LP/ledgerpro", false},   // LED: the key says 0
      {"opt/QUARN/LP/FIGURES", false},     // FIG: the same key
      {"opt/QUARN/LP/Billing", true},      // BIL: the key says 1
      {"opt/QUARN/LP/FarmLine", false},    // FAR: no key, stays false
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    auto environment = fMachine.Environment(c.program);
    EXPECT_EQ(ResolveFolders(environment).UsePublicDocs, c.usePublicDocs);
    // Before Windows 6.0 only UsePublicDocs sends the data to the common documents.
    environment.windowsVersion6OrLater = false;
    // With windowsVersion6OrLater false, the data go to the common documents only when
    // UsePublicDocs is true; otherwise they stay beside the program.
    EXPECT_EQ(ResolveFolders(environment).DataDir,
              c.usePublicDocs ? fMachine.Folder("srv/QUARN") : fMachine.Folder("opt/QUARN/LP"));
  }
}

TEST_F(PathsTest, TerminalUsersGetTheirNumbersFolder) {
  // The numbered user folder must already exist below the common documents product folder; a
  // missing one is an error.
  fs::create_directories(fMachine.Root() / "srv/QUARN/12");
  auto environment = fMachine.Environment("opt/QUARN/LP/rightsadmin");
  // The folder is given relative, with a trailing slash, in the form TerminalUserFolderOf
  // produces.
  environment.terminalUserFolder = "12/";
  // The user folder serves as both data and public data folder and holds settings, forms and logs.
  // Updates and docs stay shared in the product folder.
  const auto folders = ResolveFolders(environment);
  const std::string user = fMachine.Folder("srv/QUARN/12");
  EXPECT_EQ(folders.DataDir, user);
  EXPECT_EQ(folders.PublicDataDir, user);
  EXPECT_EQ(folders.SettingsDir, user + "SETTINGS/");
  EXPECT_EQ(folders.FormDir, user + "FORMULAR/");
  EXPECT_TRUE(fs::is_directory(folders.FormDir));
  EXPECT_EQ(folders.UpdateDir, fMachine.Folder("srv/QUARN/UPDATE"));
  EXPECT_EQ(folders.DocsDir, fMachine.Folder("srv/QUARN/Docs"));
  EXPECT_EQ(folders.LogsDir, user + "Logs/");
}

TEST_F(PathsTest, AMissingTerminalFolderEndsTheProgram) {
  auto environment = fMachine.Environment("opt/QUARN/LP/rightsadmin");
  environment.terminalUserFolder = "13/";
  const std::string folder = fMachine.Folder("srv/QUARN/13");
  // The error has a separate caption, and its message uses CR line breaks; both are compared in
  // full.
  try {
    ResolveFolders(environment);
    FAIL() << "no error";
  } catch (const clients::EStartupPathError& error) {
    EXPECT_EQ(error.Caption(), "Fehler in der Terminalkonfiguration");
    EXPECT_EQ(std::string(error.what()), "Das Verzeichnis \"" + folder +
                                             "\" für Terminalumgebung ist nicht vorhanden!\r\r"
                                             "Wenden Sie sich bitte an unseren Systemadministrator.");
  }
  // EXPECT_EXIT runs InitPaths in a child process. The same error ends it with code 1 after
  // caption and message, joined by a colon and newline, reach standard error.
  EXPECT_EXIT(clients::InitPaths(environment), ::testing::ExitedWithCode(1),
              "Fehler in der Terminalkonfiguration:\nDas Verzeichnis");
}

TEST_F(PathsTest, TheHostedLayoutNeedsItsShares) {
  auto environment = fMachine.Environment("opt/QUARN/LP/rightsadmin");
  // A hosted base switches to the hosted layout, which needs a Daten share with the user's folder
  // and a Programm share beneath the base.
  environment.hostedBase = (fMachine.Root() / "host").string();
  environment.terminalUserFolder = "7/";
  const std::string data = fMachine.Folder("host/Daten/7");
  const std::string program = fMachine.Folder("host/Programm");
  const std::string tail = " nicht vorhanden!\r\rWenden Sie sich bitte an unseren Systemadministrator.";
  try {
    ResolveFolders(environment);
    FAIL() << "no error";
  } catch (const clients::EStartupPathError& error) {
    EXPECT_EQ(error.Caption(), "Fehler in der Terminalkonfiguration");
    // With both shares missing, each is listed on its own CR-separated line with the plural verb;
    // with one missing, only that one is listed with the singular verb.
    EXPECT_EQ(std::string(error.what()), "Die Freigabe(n)\r" + data + "\r" + program + "\rsind" + tail);
  }
  fs::create_directories(fMachine.Root() / "host/Programm");
  try {
    ResolveFolders(environment);
    FAIL() << "no error";
  } catch (const clients::EStartupPathError& error) {
    EXPECT_EQ(std::string(error.what()), "Die Freigabe(n)\r" + data + "\rist" + tail);
  }
  EXPECT_EXIT(clients::InitPaths(environment), ::testing::ExitedWithCode(1), "Die Freigabe");

  fs::create_directories(fMachine.Root() / "host/Daten/7");
  // Once both shares exist, data and program come from them. Docs sit in the shared Daten folder
  // above the user folder, while updates stay inside the user folder, unlike the terminal layout.
  const auto folders = ResolveFolders(environment);
  EXPECT_EQ(folders.DataDir, data);
  EXPECT_EQ(folders.ProgramDir, program);
  EXPECT_EQ(folders.PublicDataDir, data);
  EXPECT_EQ(folders.SettingsDir, data + "SETTINGS/");
  EXPECT_EQ(folders.FormDir, data + "FORMULAR/");
  EXPECT_EQ(folders.UpdateDir, data + "UPDATE/");
  EXPECT_EQ(folders.DocsDir, fMachine.Folder("host/Daten/Docs"));
  EXPECT_EQ(folders.PresetDir, program + "VORGABEN/");
}

TEST_F(PathsTest, InitPathsFillsTheProcessFolders) {
  fMachine.InitWithDataDir("daten");
  // After InitPaths has run through the fixture, the process-wide accessors return the resolved
  // folders.
  EXPECT_EQ(clients::DataDir(), fMachine.Folder("daten"));
  EXPECT_EQ(clients::SettingsDir(), fMachine.Folder("daten/SETTINGS"));
  EXPECT_EQ(clients::ProgramDir(), fMachine.Folder("apps/qv"));
  EXPECT_TRUE(clients::UsePublicDocs());
}

TEST(Terminal, AnswersOfTheTerminalServer) {
  // Only the application-mode answer with its exact trailing CR LF LF counts; the bare sentence
  // and the install-mode answer do not.
  EXPECT_TRUE(clients::IsAppModeAnswer("Ausführungsmodus für Anwendungen ist aktiviert.\r\n\n"));
  EXPECT_FALSE(clients::IsAppModeAnswer("Ausführungsmodus für Anwendungen ist aktiviert."));
  EXPECT_FALSE(clients::IsAppModeAnswer("Installationsmodus für Anwendungen ist deaktiviert.\r\n\n"));
  EXPECT_FALSE(clients::IsAppModeAnswer("abc"));

  // A first name containing an underscore decides alone: its digits before the underscore give
  // 'N/', and a non-numeric or empty prefix gives nothing. Only when the first name has no
  // underscore does the second name decide the same way.
  EXPECT_EQ(clients::TerminalUserFolderOf("12_mueller", "3_x"), "12/");
  EXPECT_EQ(clients::TerminalUserFolderOf("mueller", "3_x_y"), "3/");
  EXPECT_EQ(clients::TerminalUserFolderOf("mueller", "meier"), "");
  EXPECT_EQ(clients::TerminalUserFolderOf("ab_c", "3_x"), "");
  EXPECT_EQ(clients::TerminalUserFolderOf("_c", "3_x"), "");

  // No terminal servers here.
  EXPECT_FALSE(clients::IsTerminalAppMode());
  // Without a terminal server these report the plain-machine values.
  EXPECT_EQ(clients::TerminalUserFolder(), "");
  EXPECT_FALSE(clients::IsHostedTerminal());
}

}  // namespace
