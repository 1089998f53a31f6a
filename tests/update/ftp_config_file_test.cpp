/*
 * Tests LoadSaveFtpSettings, which loads a THttpFtpProxySettings when its first argument is true
 * and saves it when false, through the INI file named by FtpConfigFileName. Helpers load, save,
 * parse the stored file with ReadSettingsIni and overwrite its raw bytes, so each test can check
 * the keys under [FTP] and [FTP-Mirror] and what comes back. Covered are proxy kind numbers and
 * the Socks key, the default host, authentication keys, the mirror section, missing, unreadable
 * and unwritable files, per-account keys with their scrambled password, and skipping unchanged
 * writes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "rights/errors.h"
#include "support/temp_dir.h"
#include "update/crypted_password.h"
#include "update/ftp_config_file.h"
#include "update/settings_text_file.h"
#include "update/update_fixture.h"

namespace {

using update::THttpFtpProxySettings;
using update::TSocksType;

class FtpConfigFile : public ::testing::Test {
 protected:
  // userAccount selects the USER- keys of the account login; clientNr selects that client's
  // USER-<nr>- keys when they have an alias.
  static THttpFtpProxySettings Loaded(bool userAccount = false, const std::string& clientNr = {}) {
    THttpFtpProxySettings settings;
    update::LoadSaveFtpSettings(true, settings, userAccount, {}, clientNr);
    return settings;
  }
  // Takes a copy, so whatever the call does to its argument stays out of the caller's settings.
  static void Save(THttpFtpProxySettings settings) { update::LoadSaveFtpSettings(false, settings); }
  static clients::TQVCustomIniFile Stored() { return update::ReadSettingsIni(update::FtpConfigFileName()).value(); }
  void WriteFile(const std::string& text) const {
    // Binary mode keeps CRLF and Windows-1252 bytes as given.
    std::ofstream(update::FtpConfigFileName(), std::ios::binary | std::ios::trunc) << text;
  }

  UpdateSuite suite;
};

TEST_F(FtpConfigFile, EveryProxyKindSurvivesWriteAndRead) {
  struct Case {
    int number;
    const char* proxytyp;
    const char* socks;  // null: no "Socks" key
  };
  // Most kinds are stored as their own number in PROXYTYP; 64, 74 and 80 are stored as PROXYTYP 0
  // plus Socks 4, 4A and 5.
  const Case cases[] = {
      {0, "0", nullptr}, {1, "1", nullptr},   {2, "2", nullptr},   {3, "3", nullptr},
      {4, "4", nullptr}, {5, "5", nullptr},   {64, "0", "4"},      {74, "0", "4A"},
      {80, "0", "5"},    {81, "81", nullptr}, {82, "82", nullptr},
  };
  // The table must have one row per entry of ProxyKinds, so an added kind fails here until it gets
  // a row.
  ASSERT_EQ(std::size(cases), update::ProxyKinds().size());
  for (const Case& c : cases) {
    THttpFtpProxySettings settings;
    update::SetProxyKindNumber(settings.Ftp.ProxySettings, c.number);
    settings.Ftp.ProxySettings.Server = "proxy.example.test";
    settings.Ftp.ProxySettings.Port = 1080;
    Save(settings);

    const clients::TQVCustomIniFile ini = Stored();
    // The default "?" makes a missing PROXYTYP key show as a mismatch.
    EXPECT_EQ(ini.ReadString("FTP", "PROXYTYP", "?"), c.proxytyp) << c.number;
    EXPECT_EQ(ini.ValueExists("FTP", "Socks"), c.socks != nullptr) << c.number;
    if (c.socks) {
      EXPECT_EQ(ini.ReadString("FTP", "Socks", ""), c.socks) << c.number;
    }

    const THttpFtpProxySettings loaded = Loaded();
    EXPECT_EQ(update::ProxyKindNumber(loaded.Ftp.ProxySettings), c.number);
    EXPECT_EQ(loaded.Ftp.ProxySettings.Server, "proxy.example.test");
    EXPECT_EQ(loaded.Ftp.ProxySettings.Port, 1080);
  }
}

TEST_F(FtpConfigFile, SocksIsReadOnlyWithoutAnFtpProxyKind) {
  // Socks counts only with PROXYTYP 0: with 1 it is ignored, an unknown value such as 6 gives no
  // SOCKS, and a lower-case 4a is accepted.
  WriteFile("[FTP]\r\nPROXYTYP=1\r\nSocks=5\r\n");
  EXPECT_EQ(Loaded().Ftp.ProxySettings.Socks, TSocksType::stNoSocks);
  WriteFile("[FTP]\r\nPROXYTYP=0\r\nSocks=6\r\n");
  EXPECT_EQ(Loaded().Ftp.ProxySettings.Socks, TSocksType::stNoSocks);
  WriteFile("[FTP]\r\nPROXYTYP=0\r\nSocks=4a\r\n");
  EXPECT_EQ(Loaded().Ftp.ProxySettings.Socks, TSocksType::stSocks4A);
}

// A proxy's port is not the FTP server's: taking it over would send the
// login to the proxy's port number on the server.
TEST_F(FtpConfigFile, ProxyPortIsNotTheServerPort) {
  WriteFile("[FTP]\r\nPROXYTYP=0\r\nSocks=5\r\nHOST=socks.example.test\r\nPORT=1080\r\n");
  const THttpFtpProxySettings loaded = Loaded();
  // With a SOCKS kind the PORT key sets the proxy port, and Ftp.Port stays 0.
  EXPECT_EQ(loaded.Ftp.ProxySettings.Port, 1080);
  EXPECT_EQ(loaded.Ftp.Port, 0);
}

TEST_F(FtpConfigFile, ServerEqualToTheDefaultHostIsNotStored) {
  THttpFtpProxySettings settings;
  settings.Ftp.Server = "ftp.other.test";
  Save(settings);
  EXPECT_EQ(Stored().ReadString("FTP", "SERVER", ""), "ftp.other.test");
  EXPECT_EQ(Loaded().Ftp.Server, "ftp.other.test");

  // This spelling counts as the default host: no SERVER key is stored and it loads as an empty
  // server.
  settings.Ftp.Server = "UPDATES.Example.Test";
  Save(settings);
  EXPECT_FALSE(Stored().ValueExists("FTP", "SERVER"));
  EXPECT_EQ(Loaded().Ftp.Server, "");
}

TEST_F(FtpConfigFile, AuthenticationKeysComeAndGoTogether) {
  THttpFtpProxySettings settings;
  settings.Ftp.ProxySettings = {1, TSocksType::stNoSocks, "proxy", 21, true, "hans", "geheim"};
  Save(settings);
  EXPECT_EQ(Stored().ReadString("FTP", "AUTHENTICATION", ""), "1");
  // The proxy password is stored as written, and the whole proxy block must read back equal.
  EXPECT_EQ(Stored().ReadString("FTP", "PASSWORD", ""), "geheim");
  EXPECT_EQ(Loaded().Ftp.ProxySettings, settings.Ftp.ProxySettings);

  settings.Ftp.ProxySettings.Authentication = false;
  Save(settings);
  // Switching authentication off removes all three keys, and the user name then loads empty.
  for (const char* key : {"AUTHENTICATION", "USERNAME", "PASSWORD"}) EXPECT_FALSE(Stored().ValueExists("FTP", key));
  EXPECT_EQ(Loaded().Ftp.ProxySettings.UserName, "");
}

TEST_F(FtpConfigFile, MirrorSection) {
  THttpFtpProxySettings settings;
  settings.FtpMirror = {};
  settings.FtpMirror.Server = "mirror.local";
  settings.FtpMirror.Port = 2121;
  // An anonymous login writes neither USERNAME nor PASSWORD; it loads as lower-case anonymous with
  // an empty password.
  settings.FtpMirror.UserName = "Anonymous";
  settings.FtpMirror.Password = "gast";
  settings.FtpMirror.Passiv = false;
  Save(settings);
  clients::TQVCustomIniFile ini = Stored();
  EXPECT_FALSE(ini.ValueExists("FTP-Mirror", "USERNAME"));
  EXPECT_FALSE(ini.ValueExists("FTP-Mirror", "PASSWORD"));
  THttpFtpProxySettings loaded = Loaded();
  EXPECT_EQ(loaded.FtpMirror.Server, "mirror.local");
  EXPECT_EQ(loaded.FtpMirror.Port, 2121);
  EXPECT_EQ(loaded.FtpMirror.UserName, "anonymous");
  EXPECT_EQ(loaded.FtpMirror.Password, "");
  EXPECT_FALSE(loaded.FtpMirror.Passiv);

  // A named user gets its password stored again, so gast comes back.
  settings.FtpMirror.UserName = "spiegel";
  Save(settings);
  loaded = Loaded();
  EXPECT_EQ(loaded.FtpMirror.UserName, "spiegel");
  EXPECT_EQ(loaded.FtpMirror.Password, "gast");

  // An empty mirror server drops the whole section, and the mirror user then loads empty.
  settings.FtpMirror.Server.clear();
  Save(settings);
  EXPECT_FALSE(Stored().SectionExists("FTP-Mirror"));
  EXPECT_EQ(Loaded().FtpMirror.UserName, "");
}

TEST_F(FtpConfigFile, MissingFileGivesTheInitialSettings) {
  THttpFtpProxySettings settings;
  settings.Ftp.Server = "left.over";
  settings.Ftp.Passiv = false;
  // The load reports failure and resets the argument to the initial settings, in which both logins
  // are passive.
  EXPECT_FALSE(update::LoadSaveFtpSettings(true, settings));
  EXPECT_EQ(settings, THttpFtpProxySettings{});
  EXPECT_TRUE(settings.Ftp.Passiv);
  EXPECT_TRUE(settings.FtpMirror.Passiv);
}

// A file that is there but cannot be read (here: far too large) is no set of
// settings: loading says so, and saving leaves the file as it was.
TEST_F(FtpConfigFile, AnUnreadableFileIsNeitherLoadedNorReplaced) {
  // The text exceeds kMaxSettingsFileBytes, so the file exists but is not read.
  const std::string damaged = "[FTP]\r\nSERVER=" + std::string(update::kMaxSettingsFileBytes, 'x') + "\r\n";
  WriteFile(damaged);
  THttpFtpProxySettings settings;
  settings.Ftp.Server = "left.over";
  EXPECT_FALSE(update::LoadSaveFtpSettings(true, settings));
  EXPECT_EQ(settings, THttpFtpProxySettings{});
  // Saving raises EFileError instead of overwriting, which the byte comparison below checks.
  EXPECT_THROW(Save(settings), rights::EFileError);
  std::ifstream in(update::FtpConfigFileName(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(FtpConfigFile, HttpProxyStaysInMemory) {
  THttpFtpProxySettings settings;
  settings.Http = {1, TSocksType::stNoSocks, "web.proxy", 3128, true, "u", "p"};
  Save(settings);
  EXPECT_FALSE(Stored().SectionExists("HTTP"));
  // The HTTP proxy is not written and loads as default, although NewsServer is read from an [HTTP]
  // section in the next test.
  EXPECT_EQ(Loaded().Http, update::TProxySettings{});
}

TEST_F(FtpConfigFile, TextIsWindows1252AndOtherKeysStay) {
  WriteFile("[FTP]\r\nEIGENER=bleibt\r\n[HTTP]\r\nNewsServer=news.example.test\r\n");
  THttpFtpProxySettings settings = Loaded();
  EXPECT_EQ(settings.NewsServer, "news.example.test");
  // Ä in this UTF-8 source must become the single byte C4 in the file and come back as Ä, while
  // unknown keys such as EIGENER and other sections stay.
  settings.Ftp.LocalDir = "C:\\Ä-Spiegel";
  Save(settings);
  const auto bytes = ReadBytes(update::FtpConfigFileName());
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("LOCALDIR=C:\\\xC4-Spiegel\r\n"), std::string::npos);
  EXPECT_NE(text.find("EIGENER=bleibt"), std::string::npos);
  EXPECT_NE(text.find("NewsServer=news.example.test"), std::string::npos);
  EXPECT_EQ(Loaded().Ftp.LocalDir, "C:\\Ä-Spiegel");
}

TEST_F(FtpConfigFile, AccountPasswordMovesToTheScrambledKey) {
  WriteFile("[FTP]\r\nUSER-USERNAME=kunde\r\nUSER-PASSWORD=klartext\r\nSTARTDIR=/daten\r\nUSER-PORT=2100\r\n");
  // Loading with userAccount also rewrites the file: the plain USER-PASSWORD is replaced by
  // USER-PASSWORDCRYPTED.
  THttpFtpProxySettings loaded = Loaded(true);
  EXPECT_EQ(loaded.Ftp.UserName, "kunde");
  EXPECT_EQ(loaded.Ftp.Password, "klartext");
  EXPECT_EQ(loaded.Ftp.StartDir, "/daten");
  EXPECT_EQ(loaded.Ftp.Port, 2100);
  clients::TQVCustomIniFile ini = Stored();
  EXPECT_FALSE(ini.ValueExists("FTP", "USER-PASSWORD"));
  EXPECT_EQ(update::DecryptPassword(ini.ReadString("FTP", "USER-PASSWORDCRYPTED", "")), "klartext");

  // Both keys: the scrambled one counts and the plain one goes.
  WriteFile("[FTP]\r\nUSER-USERNAME=kunde\r\nUSER-PASSWORD=alt\r\nUSER-PASSWORDCRYPTED=" +
            update::EncryptPassword("neu") + "\r\n");
  EXPECT_EQ(Loaded(true).Ftp.Password, "neu");
  EXPECT_FALSE(Stored().ValueExists("FTP", "USER-PASSWORD"));
}

TEST_F(FtpConfigFile, AccountOfAClientWithAlias) {
  // Client 7 has an alias, so its USER-7- keys are used; PassivMode=0 turns passive off, and the
  // server falls back to the default host.
  WriteFile("[FTP]\r\nUSER-7-Alias=Hof Meier\r\nUSER-7-USERNAME=meier\r\nUSER-7-PASSWORDCRYPTED=" +
            update::EncryptPassword("m-geheim") + "\r\nUSER-7-PassivMode=0\r\nUSER-USERNAME=andere\r\n");
  const THttpFtpProxySettings loaded = Loaded(true, "7");
  EXPECT_EQ(loaded.Ftp.Alias, "Hof Meier");
  EXPECT_EQ(loaded.Ftp.UserName, "meier");
  EXPECT_EQ(loaded.Ftp.Password, "m-geheim");
  EXPECT_FALSE(loaded.Ftp.Passiv);
  EXPECT_EQ(loaded.Ftp.Server, UpdateSuite::kDefaultHost);

  // A client without alias uses the plain account.
  EXPECT_EQ(Loaded(true, "8").Ftp.UserName, "andere");
}

TEST_F(FtpConfigFile, AccountWriteKeepsAnUnchangedScrambledPassword) {
  THttpFtpProxySettings settings;
  settings.Ftp.UserName = "kunde";
  settings.Ftp.Password = "geheim";
  settings.Ftp.StartDir = "/in";
  update::LoadSaveFtpSettings(false, settings, true);
  const std::string crypted = Stored().ReadString("FTP", "USER-PASSWORDCRYPTED", "");
  EXPECT_EQ(update::DecryptPassword(crypted), "geheim");
  update::LoadSaveFtpSettings(false, settings, true);
  // Saving the same password again leaves the scrambled text unchanged.
  EXPECT_EQ(Stored().ReadString("FTP", "USER-PASSWORDCRYPTED", ""), crypted);

  // With user name and start folder cleared, the save removes the user name, the scrambled
  // password and the start folder keys.
  settings.Ftp.UserName.clear();
  settings.Ftp.StartDir.clear();
  update::LoadSaveFtpSettings(false, settings, true);
  for (const char* key : {"USER-USERNAME", "USER-PASSWORDCRYPTED", "USER-STARTDIR"})
    EXPECT_FALSE(Stored().ValueExists("FTP", key)) << key;
}

TEST_F(FtpConfigFile, UnchangedSettingsLeaveTheFileAlone) {
  THttpFtpProxySettings settings;
  settings.Ftp.ProxySettings.UseProxy = 2;
  Save(settings);
  const auto before = platform::FileLastWriteTime(update::FtpConfigFileName());
  std::filesystem::last_write_time(update::FtpConfigFileName(),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto aged = platform::FileLastWriteTime(update::FtpConfigFileName());
  // A second save of equal settings must not rewrite the file.
  Save(settings);
  EXPECT_EQ(platform::FileLastWriteTime(update::FtpConfigFileName()), aged);
  // before proves that aging changed the time; otherwise the check above would pass without any
  // aging.
  EXPECT_NE(before, aged);
}

TEST_F(FtpConfigFile, AFailedWriteIsRaised) {
  // A plain file where the settings folder should be: nothing can be written there.
  std::filesystem::remove_all(clients::SettingsDir());
  // SettingsDir ends with a separator, so dropping its last character names the folder itself,
  // created here as a file.
  std::ofstream(clients::SettingsDir().substr(0, clients::SettingsDir().size() - 1)) << "kein Ordner";
  THttpFtpProxySettings settings;
  EXPECT_THROW(Save(settings), rights::EFileError);
  // Loading from the same place reports failure as well.
  EXPECT_FALSE(update::LoadSaveFtpSettings(true, settings));
}

}  // namespace
