// TQVFtp: accounts and saved settings.
#include "base/codepage.h"
#include "update/alternative_accounts.h"
#include "update/ftp_client.h"
#include "update/ftp_config_file.h"
#include "update/update_endpoints.h"

namespace update {
namespace {

// The three accounts for which ApplyFtpSettings replaces a saved server named INTRANET (in any
// case) with the default update host.
bool UsesIntranetAlias(TQVFTPAccount account) {
  return account == TQVFTPAccount::facDBUpload || account == TQVFTPAccount::facDBDownLoad ||
         account == TQVFTPAccount::facKDUpload;
}

}  // namespace

// For a fixed account, the user, password, host (the default update host when the entry's host is
// empty), a positive port and TLS are copied into fTarget; for facNone only the account is
// remembered and the login stays as it was.
void TQVFtp::InitAccountLoginParams(TQVFTPAccount account) {
  if (account != TQVFTPAccount::facNone) {
    const TFixedAccount& fixed = UpdateEndpoints().Account(account);
    fTarget.Username = fixed.Username;
    fTarget.Password = fixed.Password;
    fTarget.Host = fixed.Host.empty() ? DefaultUpdateHost() : fixed.Host;
    if (fixed.Port > 0) fTarget.Port = fixed.Port;
    // Kept for every later connection of this client, mirror and alternative logins included.
    fTarget.Tls = fixed.Tls;
  }
  FQVAccount = account;
}

void TQVFtp::SetAccount(TQVFTPAccount account) {
  // Returning on the same account leaves the current login untouched, including one changed since
  // by SwitchAccount or saved settings.
  if (account == FQVAccount) return;
  FQVAccount = account;
  if (account != TQVFTPAccount::facNone) InitAccountLoginParams(account);
}

void TQVFtp::ApplyFtpSettings(const TFtpSettings& settings, const TAddLineProc& log) {
  fTarget.Host = settings.Server;
  if (fTarget.Host.empty() || (UsesIntranetAlias(FQVAccount) && base::SameTextIgnoringCase(fTarget.Host, "INTRANET")))
    fTarget.Host = DefaultUpdateHost();
  // Only zero counts as unset and gets the default; any other value, negative included, stays.
  if (fTarget.ReadTimeoutMs == 0) fTarget.ReadTimeoutMs = kDefaultReadTimeoutMs;
  fTarget.Passive = settings.Passiv;
  // Saved user, password and port replace the login only without a fixed account; a fixed account
  // keeps its own login from InitAccountLoginParams.
  if (FQVAccount == TQVFTPAccount::facNone) {
    fTarget.Username = settings.UserName;
    fTarget.Password = settings.Password;
    if (settings.Port > 0) fTarget.Port = settings.Port;
  }
  const TProxySettings& proxy = settings.ProxySettings;
  // Both proxy kinds are reset before either is set, so moving from a SOCKS proxy to an FTP proxy
  // or to none leaves no SOCKS login behind.
  fTarget.Socks = TSocksType::stNoSocks;
  fTarget.SocksAuthentication = false;
  fTarget.SocksUsername.clear();
  fTarget.SocksPassword.clear();
  fFtpProxy = {};
  // A nonzero UseProxy wins over a SOCKS kind in the same settings: the copy has Socks cleared,
  // and without authentication its user and password are dropped.
  if (proxy.UseProxy != 0) {
    if (log) log("Zugang über Proxy:" + proxy.Server + " Port:" + std::to_string(proxy.Port));
    fFtpProxy = proxy;
    fFtpProxy.Socks = TSocksType::stNoSocks;
    if (proxy.Authentication) {
      if (log) log("mit Username=" + proxy.UserName);
    } else {
      fFtpProxy.UserName.clear();
      fFtpProxy.Password.clear();
    }
  } else if (proxy.Socks != TSocksType::stNoSocks) {
    fTarget.Socks = proxy.Socks;
    fTarget.SocksHost = proxy.Server;
    fTarget.SocksPort = proxy.Port;
    fTarget.SocksAuthentication = proxy.Authentication;
    if (proxy.Authentication) {
      fTarget.SocksUsername = proxy.UserName;
      fTarget.SocksPassword = proxy.Password;
    }
  }
}

// fIsInit is set before loading, so a failing load is not repeated by the next Connect. The third
// argument tells the loader whether the client has no fixed account.
void TQVFtp::InitFtpSettings() {
  fIsInit = true;
  THttpFtpProxySettings settings;
  LoadSaveFtpSettings(true, settings, FQVAccount == TQVFTPAccount::facNone, {}, FClientNr);
  ApplyFtpSettings(settings.Ftp, {});
}

void TQVFtp::Connect() {
  // A nested Connect, made while one is running, makes a single attempt without reading settings
  // or retrying.
  if (fInConnect) {
    ConnectOnce();
    return;
  }
  fInConnect = true;
  try {
    if (!fIsInit) InitFtpSettings();
    ConnectWithRetry(FQVAccount, FAddLineProc);
  } catch (...) {
    // The flag is cleared on the failing path as well as the normal one, so a later Connect
    // retries again.
    fInConnect = false;
    throw;
  }
  fInConnect = false;
}

bool TQVFtp::SwitchAccount(TQVFTPAccount account, bool viaFile) {
  if (account == TQVFTPAccount::facNone) return false;
  const std::string name = AccountServiceName(account);
  const auto found = viaFile ? AccountFromAccountsFile(name) : AccountFromAccountService(name);
  if (!found) return false;
  // A found login equal to the current one (user and host ignoring case, password exactly) would
  // change nothing, so false ends the retries.
  if (base::SameTextIgnoringCase(found->Username, fTarget.Username) && found->Password == fTarget.Password &&
      base::SameTextIgnoringCase(found->Host, fTarget.Host))
    return false;
  // The start folder stays the caller's.
  fTarget.Host = found->Host;
  fTarget.Username = found->Username;
  fTarget.Password = found->Password;
  fTarget.Port = found->Port;
  return true;
}

// Trace of repeated refused logins: the first sets accountSwitches to 1 and asks the account
// service, the second sets 2 and reads the accounts file, the third exceeds 2 and rethrows. Other
// errors switch to passive once and rethrow after that; the two budgets are separate, so the loop
// always ends.
void TQVFtp::ConnectWithRetry(TQVFTPAccount account, const TAddLineProc& log) {
  int attempt = 1;
  int accountSwitches = 0;
  for (;;) {
    try {
      ConnectOnce();
      return;
    } catch (const EFtpError& error) {
      if (error.LoginRefused() || error.NetworkError()) {
        ++accountSwitches;
        if (accountSwitches > 2 || !SwitchAccount(account, accountSwitches == 2)) throw;
        ++attempt;
        if (log) {
          std::string text = error.what();
          while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
          log(text);
          log("versuche " + std::to_string(attempt) + ".Zugang für " + AccountServiceName(account));
        }
      } else if (!fTarget.Passive) {
        fTarget.Passive = true;
        if (log) log("verwende nun passiven Zugang");
      } else {
        throw;
      }
    }
  }
}

}  // namespace update
