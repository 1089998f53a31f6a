/*
 * Finds the account the program runs as and normalizes it to a user and an upper-case domain. On
 * Windows the account comes from the thread's or process's token through LookupAccountSidA.
 * Elsewhere it comes from the effective user's passwd entry, split at a backslash or '@'. Both
 * paths pass through WithoutLocalDomain, which clears a domain equal to the computer name.
 */
#include "platform/account.h"

#include "base/codepage.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

Account SplitAccountName(const std::string& name) {
  // A backslash wins over '@': "CORP\a@b" gives user "a@b" and domain "CORP".
  if (const auto slash = name.find('\\'); slash != std::string::npos)
    return {name.substr(slash + 1), base::UpperCase(name.substr(0, slash))};
  // The last '@' splits, and one at the start is no split, so "@x" stays a plain name.
  if (const auto at = name.rfind('@'); at != std::string::npos && at > 0)
    return {name.substr(0, at), base::UpperCase(name.substr(at + 1))};
  return {name, ""};
}

std::string AccountText(const Account& account) {
  return account.domain.empty() ? account.user : account.domain + "\\" + account.user;
}

Account WithoutLocalDomain(Account account, const std::string& computerName) {
  // NetBIOS names have at most 15 characters.
  const std::string computer = base::UpperCase(base::Utf8Left(computerName, 15));
  if (account.domain == computer) account.domain.clear();
  return account;
}

#if defined(_WIN32)

namespace {

HANDLE OpenOwnToken() {
  HANDLE token = nullptr;
  // An impersonating thread's token comes first. ERROR_NO_TOKEN only means the thread has none;
  // any other error gives up instead of falling back to the process.
  if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return token;
  if (GetLastError() != ERROR_NO_TOKEN) return nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return token;
  return nullptr;
}

}  // namespace

Account CurrentAccount() {
  HANDLE token = OpenOwnToken();
  if (token == nullptr) return {};
  // A token needing more than 1024 bytes makes GetTokenInformation fail, and the account comes
  // back empty.
  alignas(TOKEN_USER) BYTE buffer[1024];
  DWORD size = 0;
  const BOOL gotUser = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
  // The token is closed before the result is checked, so no path keeps it open.
  CloseHandle(token);
  if (!gotUser) return {};
  char name[513];
  char domain[513];
  DWORD nameSize = sizeof name;
  DWORD domainSize = sizeof domain;
  SID_NAME_USE use;
  // A failed lookup, including one whose name buffers are too small, gives an empty account.
  if (!LookupAccountSidA(nullptr, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, name, &nameSize, domain, &domainSize,
                         &use))
    return {};
  // The account functions answer in the ANSI code page.
  Account account{base::Cp1252ToUtf8(name), base::UpperCase(base::Cp1252ToUtf8(domain))};
  return WithoutLocalDomain(account, ComputerName());
}

std::string ComputerName() {
  char computer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD computerSize = sizeof computer;
  if (!GetComputerNameA(computer, &computerSize)) return {};
  return base::Cp1252ToUtf8(computer);
}

#else

Account CurrentAccount() {
  // The effective uid is used, so a setuid program reports the account it acts as.
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr || entry->pw_name == nullptr) return {};
  return WithoutLocalDomain(SplitAccountName(entry->pw_name), ComputerName());
}

std::string ComputerName() {
  char host[256] = {};
  // The zeroed buffer and the byte held back keep the name terminated even when gethostname
  // truncates it.
  if (gethostname(host, sizeof host - 1) != 0) return {};
  const std::string computer = host;
  // The name up to the first dot; without a dot the whole name is kept.
  return computer.substr(0, computer.find('.'));
}

#endif

}  // namespace platform
