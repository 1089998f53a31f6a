/*
 * Windows versions of the process calls, on the wide Win32 API, with text passed through Widen and
 * Narrow. Folders come from the shell, and arguments come from the parsed command line.
 * RunHiddenAndReadOutput starts a windowless child whose standard output and standard error flow
 * through one anonymous pipe back to this process.
 */
#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <versionhelpers.h>

#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/win_text.h"

namespace platform {

using detail::Narrow;
using detail::Widen;

namespace {

std::string ShellFolder(int csidl) {
  wchar_t path[MAX_PATH];
  // The shell folder path is written into a MAX_PATH buffer; a failure gives an empty name.
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return Narrow(path);
}

}  // namespace

std::string ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A name that does not fit is cut, and its length then equals the buffer size, so the buffer
    // is doubled (260, 520, ...) until the length falls below it.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return Narrow(path.substr(0, length));
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  // Element 0 is the program and is skipped; a failed parse gives null and an empty list.
  for (int i = 1; arguments && i < count; ++i) result.push_back(Narrow(arguments[i]));
  LocalFree(arguments);
  return result;
}

std::string EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Widen(name);
  // A query with no buffer returns the size including the terminating NUL, or 0 when the variable
  // is unset: "abc" gives 4, and the filled length of 3 then trims the string.
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  value.resize(length);
  return Narrow(value);
}

std::optional<std::string> RunHiddenAndReadOutput(const std::string& commandLine) {
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &security, 0)) return std::nullopt;
  // The child inherits only the write end, the one it needs.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::wstring command = Widen(commandLine);
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  // This process's copy of the write end is closed at once; left open, it would keep ReadFile
  // waiting after the child ends.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return std::nullopt;
  }
  std::string output;
  char buffer[4096];
  DWORD count = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) output.append(buffer, count);
  // The wait comes after the pipe is drained, so a child blocked on a full pipe is never waited
  // on.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(readEnd);
  return output;
}

std::string ProgramFilesFolder() { return ShellFolder(CSIDL_PROGRAM_FILES); }

std::string CommonDocumentsFolder() { return ShellFolder(CSIDL_COMMON_DOCUMENTS); }

bool IsWindowsVersion6OrLater() { return IsWindowsVistaOrGreater(); }

bool IsRemoteSession() { return GetSystemMetrics(SM_REMOTESESSION) == 1; }

void ShowErrorBox(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace platform

#endif  // _WIN32
