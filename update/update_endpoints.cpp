/*
 * Reads the update server settings from update.ini and keeps them in a process-wide cache.
 * UpdateIniFileName picks the file. LoadUpdateEndpoints fills the Update section's fields and one
 * set per account section. UpdateEndpoints loads on first use and returns the cached copy until
 * ReloadUpdateEndpoints clears it.
 */
#include "update/update_endpoints.h"

#include <optional>

#include "clients/paths.h"
#include "platform/files.h"
#include "platform/process.h"
#include "update/settings_text_file.h"
#include "update/crypted_password.h"

namespace update {

namespace {

constexpr const char* kUpdateSection = "Update";

// The scrambled value when there is one, else the plain one.
std::string ReadPassword(const clients::TQVCustomIniFile& ini, const std::string& section,
                         const std::string& cryptedKey, const std::string& plainKey) {
  // The scrambled value wins even when the plain key is also set.
  if (ini.ValueExists(section, cryptedKey)) return DecryptPassword(ini.ReadString(section, cryptedKey, ""));
  return ini.ReadString(section, plainKey, "");
}

std::optional<TUpdateEndpoints>& Cached() {
  static std::optional<TUpdateEndpoints> endpoints;
  return endpoints;
}

}  // namespace

std::string UpdateIniFileName() {
  std::string named = platform::EnvironmentVariable(kUpdateIniVariable);
  if (!named.empty()) return named;
  std::string folder = clients::ProgramDir();
  // Without a program folder, the program file's own folder is used, up to and including its last
  // slash or backslash. A path with neither gives an empty folder, and so a bare update.ini.
  if (folder.empty()) {
    const std::string program = platform::ProgramFile();
    folder = program.substr(0, program.find_last_of("/\\") + 1);
  }
  return folder + "update.ini";
}

TUpdateEndpoints LoadUpdateEndpoints(const std::string& fileName) {
  TUpdateEndpoints endpoints;
  const std::optional<clients::TQVCustomIniFile> ini = ReadSettingsIni(fileName);
  // Without an ini from ReadSettingsIni the defaults are returned, with Configured false.
  if (!ini) return endpoints;
  endpoints.DefaultUpdateHost = ini->ReadString(kUpdateSection, "Host", "");
  endpoints.AccountsFileURL = ini->ReadString(kUpdateSection, "AccountsFileURL", "");
  endpoints.AccountsFilePassword =
      ReadPassword(*ini, kUpdateSection, "AccountsFilePasswordCrypted", "AccountsFilePassword");
  endpoints.AccountServiceURL = ini->ReadString(kUpdateSection, "AccountServiceURL", "");
  endpoints.Configured = !endpoints.DefaultUpdateHost.empty();
  // Index 0 of Accounts keeps its defaults. Each other index reads the section named for its
  // account, with port 21 when none is set and TLS required for any non-zero value.
  for (std::size_t i = 1; i < endpoints.Accounts.size(); ++i) {
    const std::string section = AccountServiceName(static_cast<TQVFTPAccount>(i));
    TFixedAccount& account = endpoints.Accounts[i];
    account.Host = ini->ReadString(section, "Host", "");
    account.Port = ini->ReadInteger(section, "Port", 21);
    account.Username = ini->ReadString(section, "Username", "");
    account.Password = ReadPassword(*ini, section, "PasswordCrypted", "Password");
    account.StartDir = ini->ReadString(section, "StartDir", "");
    account.Tls.Required = ini->ReadInteger(section, "TLS", 0) != 0;
    account.Tls.CaFile = ini->ReadString(section, "CAFile", "");
  }
  return endpoints;
}

const TUpdateEndpoints& UpdateEndpoints() {
  auto& cached = Cached();
  // The returned reference refers to the cached object, which ReloadUpdateEndpoints destroys, so
  // it must not be used after a reload.
  if (!cached) cached = LoadUpdateEndpoints(UpdateIniFileName());
  return *cached;
}

void ReloadUpdateEndpoints() { Cached().reset(); }

const std::string& DefaultUpdateHost() { return UpdateEndpoints().DefaultUpdateHost; }

}  // namespace update
