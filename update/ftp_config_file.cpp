/*
 * Reads and writes the FTP settings file FTPCFG.INI in the settings folder, in one of two modes.
 * The proxy keys and the section's PassivMode are shared by both. Account mode reads the user's
 * keys under a "USER-" prefix, or "USER-<clientNr>-" for a client with an alias. Update mode reads
 * the update server, local folder, news server and the mirror section. A load that moves a plain
 * password to its scrambled key writes the file back. A save writes only when something changed or
 * the file is absent, and the optional hook sees the ini after the own keys on both paths.
 */
#include "update/ftp_config_file.h"

#include "clients/paths.h"
#include "platform/files.h"
#include "base/codepage.h"
#include "rights/errors.h"
#include "update/crypted_password.h"
#include "update/settings_text_file.h"
#include "update/update_endpoints.h"

namespace update {

namespace {

using clients::TQVCustomIniFile;

const std::string kFtp = "FTP";
const std::string kMirror = "FTP-Mirror";
const std::string kHttp = "HTTP";
// The user name a mirror gets when none is stored; it is never written back.
const std::string kAnonymous = "anonymous";

// Gives an empty text for stNoSocks, which SaveProxy never writes because it deletes the key
// instead.
std::string SocksText(TSocksType socks) {
  switch (socks) {
    case TSocksType::stSocks4:
      return "4";
    case TSocksType::stSocks4A:
      return "4A";
    case TSocksType::stSocks5:
      return "5";
    case TSocksType::stNoSocks:
      break;
  }
  return {};
}

// "4A" matches in any case, while "4" and "5" must match exactly; any other text, including empty,
// means no SOCKS.
TSocksType SocksOfText(const std::string& text) {
  if (text == "4") return TSocksType::stSocks4;
  if (base::SameTextIgnoringCase(text, "4A")) return TSocksType::stSocks4A;
  if (text == "5") return TSocksType::stSocks5;
  return TSocksType::stNoSocks;
}

// The proxy keys, shared by both modes. The proxy port is not the FTP
// server's port: a proxy's port taken as the server's would send the login
// through the proxy to the wrong port of the server.
void LoadProxy(TQVCustomIniFile& ini, TProxySettings& proxy) {
  // A value outside 0..255 becomes 0 instead of being truncated: 300 would otherwise turn into 44.
  const std::int32_t kind = ini.ReadInteger(kFtp, "PROXYTYP", 0);
  proxy.UseProxy = kind >= 0 && kind <= 255 ? static_cast<std::uint8_t>(kind) : 0;
  proxy.Server = ini.ReadString(kFtp, "HOST", "");
  proxy.Port = ini.ReadInteger(kFtp, "PORT", 0);
  // Without the AUTHENTICATION key, UserName and Password keep whatever the caller's struct held.
  if (ini.ValueExists(kFtp, "AUTHENTICATION")) {
    proxy.Authentication = ini.ReadBool(kFtp, "AUTHENTICATION", false);
    proxy.UserName = ini.ReadString(kFtp, "USERNAME", "");
    proxy.Password = ini.ReadString(kFtp, "PASSWORD", "");
  } else {
    proxy.Authentication = false;
  }
  // SOCKS applies only without a proxy type; any PROXYTYP other than 0 clears it, matching the
  // write rule in SaveProxy.
  proxy.Socks = proxy.UseProxy == 0 ? SocksOfText(ini.ReadString(kFtp, "Socks", "")) : TSocksType::stNoSocks;
}

void SaveProxy(TQVCustomIniFile& ini, const TProxySettings& proxy) {
  ini.WriteInteger(kFtp, "PROXYTYP", proxy.UseProxy);
  ini.WriteString(kFtp, "HOST", proxy.Server);
  ini.WriteInteger(kFtp, "PORT", proxy.Port);
  if (proxy.Authentication) {
    ini.WriteString(kFtp, "USERNAME", proxy.UserName);
    ini.WriteString(kFtp, "PASSWORD", proxy.Password);
    ini.WriteBool(kFtp, "AUTHENTICATION", true);
  } else {
    // Removing all three keys makes LoadProxy see no AUTHENTICATION and leave Authentication
    // false.
    for (const char* key : {"USERNAME", "PASSWORD", "AUTHENTICATION"}) ini.DeleteKey(kFtp, key);
  }
  if (proxy.UseProxy == 0 && proxy.Socks != TSocksType::stNoSocks)
    ini.WriteString(kFtp, "Socks", SocksText(proxy.Socks));
  else
    ini.DeleteKey(kFtp, "Socks");
}

void LoadMirror(TQVCustomIniFile& ini, TFtpSettings& mirror) {
  // Without the section, every mirror field keeps the caller's value.
  if (!ini.SectionExists(kMirror)) return;
  mirror.Server = ini.ReadString(kMirror, "SERVER", "");
  mirror.Port = ini.ReadInteger(kMirror, "PORT", 0);
  mirror.UserName = ini.ReadString(kMirror, "USERNAME", "");
  // An empty user reads as anonymous, and no password is read, so Password keeps its prior value.
  if (mirror.UserName.empty())
    mirror.UserName = kAnonymous;
  else
    mirror.Password = ini.ReadString(kMirror, "PASSWORD", "");
  mirror.Passiv = ini.ReadBool(kMirror, "PassivMode", true);
}

void SaveMirror(TQVCustomIniFile& ini, const TFtpSettings& mirror) {
  // The section is erased first so no stale key survives. An empty server leaves no section at
  // all, and LoadMirror then keeps the defaults.
  ini.EraseSection(kMirror);
  if (mirror.Server.empty()) return;
  ini.WriteString(kMirror, "SERVER", mirror.Server);
  ini.WriteInteger(kMirror, "PORT", mirror.Port);
  ini.WriteBool(kMirror, "PassivMode", mirror.Passiv);
  // An empty or anonymous user (any case) stores no credentials; LoadMirror turns the missing user
  // back into "anonymous".
  if (!mirror.UserName.empty() && !base::SameTextIgnoringCase(mirror.UserName, kAnonymous)) {
    ini.WriteString(kMirror, "USERNAME", mirror.UserName);
    ini.WriteString(kMirror, "PASSWORD", mirror.Password);
  }
}

// The update's own keys.
void LoadUpdateKeys(TQVCustomIniFile& ini, THttpFtpProxySettings& settings) {
  // Each value is replaced only when its key exists, so the defaults in settings survive a file
  // without it.
  if (ini.ValueExists(kFtp, "SERVER")) settings.Ftp.Server = ini.ReadString(kFtp, "SERVER", "");
  if (ini.ValueExists(kFtp, "LOCALDIR")) settings.Ftp.LocalDir = ini.ReadString(kFtp, "LOCALDIR", "");
  if (ini.ValueExists(kHttp, "NewsServer")) settings.NewsServer = ini.ReadString(kHttp, "NewsServer", "");
  LoadMirror(ini, settings.FtpMirror);
}

void SaveUpdateKeys(TQVCustomIniFile& ini, const THttpFtpProxySettings& settings) {
  // The default host is not stored, so a file that never chose another server follows whatever
  // DefaultUpdateHost returns.
  if (base::SameTextIgnoringCase(settings.Ftp.Server, DefaultUpdateHost()))
    ini.DeleteKey(kFtp, "SERVER");
  else
    ini.WriteString(kFtp, "SERVER", settings.Ftp.Server);
  ini.WriteString(kFtp, "LOCALDIR", settings.Ftp.LocalDir);
  SaveMirror(ini, settings.FtpMirror);
}

// "USER-", or "USER-<clientNr>-" when that client has an alias.
std::string AccountPrefix(const TQVCustomIniFile& ini, const std::string& clientNr) {
  // For example, clientNr "12" with a key "USER-12-Alias" gives "USER-12-"; without that key all
  // clients share "USER-".
  if (!clientNr.empty() && ini.ValueExists(kFtp, "USER-" + clientNr + "-Alias")) return "USER-" + clientNr + "-";
  return "USER-";
}

// Reads the account password and moves a plain one to the scrambled key;
// answers whether the file changed.
bool LoadAccountPassword(TQVCustomIniFile& ini, const std::string& prefix, std::string& password) {
  const std::string plainKey = prefix + "PASSWORD";
  const std::string cryptedKey = plainKey + "CRYPTED";
  const bool hasCrypted = ini.ValueExists(kFtp, cryptedKey);
  // The scrambled key wins whenever it exists, even if a plain key is also present.
  password = hasCrypted ? DecryptPassword(ini.ReadString(kFtp, cryptedKey, "")) : ini.ReadString(kFtp, plainKey, "");
  bool changed = false;
  // A non-empty plain password gets a scrambled copy; an empty one creates nothing.
  if (!hasCrypted && !password.empty()) {
    ini.WriteString(kFtp, cryptedKey, EncryptPassword(password));
    changed = true;
  }
  // Once a scrambled key exists, the plain key is dropped, even when it held an empty password.
  if (ini.ValueExists(kFtp, cryptedKey) && ini.ValueExists(kFtp, plainKey)) {
    ini.DeleteKey(kFtp, plainKey);
    changed = true;
  }
  return changed;
}

void SaveAccountPassword(TQVCustomIniFile& ini, const std::string& prefix, const std::string& password) {
  const std::string plainKey = prefix + "PASSWORD";
  const std::string cryptedKey = plainKey + "CRYPTED";
  ini.DeleteKey(kFtp, plainKey);
  // The filler is random: an unchanged password keeps its stored form, so the file does not change.
  if (ini.ValueExists(kFtp, cryptedKey) && DecryptPassword(ini.ReadString(kFtp, cryptedKey, "")) == password) return;
  ini.WriteString(kFtp, cryptedKey, EncryptPassword(password));
}

// Answers whether the file changed (a password was migrated).
bool LoadAccountKeys(TQVCustomIniFile& ini, TFtpSettings& ftp, const std::string& clientNr) {
  const std::string prefix = AccountPrefix(ini, clientNr);
  const bool hasAlias = prefix != "USER-";
  if (hasAlias) ftp.Alias = ini.ReadString(kFtp, prefix + "Alias", "");
  bool changed = false;
  // The password is read only together with a user name; without USERNAME both keep their prior
  // values.
  if (ini.ValueExists(kFtp, prefix + "USERNAME")) {
    ftp.UserName = ini.ReadString(kFtp, prefix + "USERNAME", "");
    changed = LoadAccountPassword(ini, prefix, ftp.Password);
  }
  // Falls back to the section-wide STARTDIR, which may give an empty text.
  ftp.StartDir = ini.ValueExists(kFtp, prefix + "STARTDIR") ? ini.ReadString(kFtp, prefix + "STARTDIR", "")
                                                            : ini.ReadString(kFtp, "STARTDIR", "");
  if (ini.ValueExists(kFtp, prefix + "PORT")) ftp.Port = ini.ReadInteger(kFtp, prefix + "PORT", 0);
  if (ini.ValueExists(kFtp, prefix + "SERVER")) ftp.Server = ini.ReadString(kFtp, prefix + "SERVER", "");
  // Only alias accounts read their own PassivMode and get the default host for an empty server.
  // The shared account keeps the Passiv read from the section in LoadSaveFtpSettings.
  if (hasAlias) {
    if (ini.ValueExists(kFtp, prefix + "PassivMode")) ftp.Passiv = ini.ReadBool(kFtp, prefix + "PassivMode", true);
    if (ftp.Server.empty()) ftp.Server = DefaultUpdateHost();
  }
  return changed;
}

void SaveAccountKeys(TQVCustomIniFile& ini, const TFtpSettings& ftp, const std::string& clientNr) {
  const std::string prefix = AccountPrefix(ini, clientNr);
  if (!ftp.UserName.empty()) {
    ini.WriteString(kFtp, prefix + "USERNAME", ftp.UserName);
    SaveAccountPassword(ini, prefix, ftp.Password);
  } else {
    // Without a user name every credential key goes, so no password is left behind for a later
    // user.
    for (const char* key : {"USERNAME", "PASSWORD", "PASSWORDCRYPTED"}) ini.DeleteKey(kFtp, prefix + key);
  }
  if (!ftp.StartDir.empty())
    ini.WriteString(kFtp, prefix + "STARTDIR", ftp.StartDir);
  else
    ini.DeleteKey(kFtp, prefix + "STARTDIR");
  // Server and port are written even when empty or 0.
  ini.WriteString(kFtp, prefix + "SERVER", ftp.Server);
  ini.WriteInteger(kFtp, prefix + "PORT", ftp.Port);
  // Only alias accounts store passive mode per account; the shared "USER-" account relies on the
  // section key written by the caller.
  if (prefix != "USER-") ini.WriteBool(kFtp, prefix + "PassivMode", ftp.Passiv);
}

}  // namespace

std::string FtpConfigFileName() { return clients::SettingsDir() + "FTPCFG.INI"; }

bool LoadSaveFtpSettings(bool load, THttpFtpProxySettings& settings, bool userAccount, const TFtpIniHook& hook,
                         const std::string& clientNr) {
  // The folder is created on load as well, before the file is looked up.
  platform::CreateFolders(clients::SettingsDir());
  const std::string fileName = FtpConfigFileName();
  const bool exists = platform::FileExists(fileName);
  std::optional<TQVCustomIniFile> read = exists ? ReadSettingsIni(fileName) : std::nullopt;
  // A missing or unreadable file on load yields default settings and false, and the file is not
  // touched.
  if (load && !read) {
    settings = THttpFtpProxySettings{};
    return false;
  }
  // A file that is there but cannot be read is left as it is, not replaced by these keys alone.
  if (exists && !read) throw rights::EFileError(fileName + " kann nicht gelesen werden.");
  // A save without a file starts from an empty ini.
  TQVCustomIniFile ini = read.value_or(TQVCustomIniFile{});
  if (load) {
    LoadProxy(ini, settings.Ftp.ProxySettings);
    // Read before the account keys, so an alias account's own PassivMode overrides it.
    settings.Ftp.Passiv = ini.ReadBool(kFtp, "PassivMode", true);
    bool changed = false;
    if (userAccount)
      changed = LoadAccountKeys(ini, settings.Ftp, clientNr);
    else
      LoadUpdateKeys(ini, settings);
    // The hook runs after the own keys, with true for load, and may read or add keys to the ini.
    if (hook) hook(ini, true);
    // The file is written only when a password was migrated.
    if (changed) {
      try {
        WriteSettingsIni(fileName, ini);
      } catch (const rights::EFileError&) {
        // The settings were read; the plain password moves at the next chance.
      }
    }
    return true;
  }
  SaveProxy(ini, settings.Ftp.ProxySettings);
  ini.WriteBool(kFtp, "PassivMode", settings.Ftp.Passiv);
  if (userAccount)
    SaveAccountKeys(ini, settings.Ftp, clientNr);
  else
    SaveUpdateKeys(ini, settings);
  // The hook gets false on save, and its keys are written along with the own keys.
  if (hook) hook(ini, false);
  // Unchanged settings leave the shared file (and its time) as it is.
  if (ini.Modified() || !platform::FileExists(fileName)) WriteSettingsIni(fileName, ini);
  return true;
}

}  // namespace update
