/*
 * POSIX versions of the process calls. The program file and its arguments come from Linux's
 * /proc/self, and commands run through popen. The folder, version and session questions get fixed
 * answers, and error boxes print to standard error.
 */
#ifndef _WIN32

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/desktop.h"
#include "platform/process.h"

namespace platform {

std::string ProgramFile() {
  std::error_code error;
  // /proc/self/exe is a link to the running program; a failure gives an empty name.
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::vector<std::string> CommandLineArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find('\0', start);
    // Arguments are separated and ended by NUL: "prog\0-a\0" gives "prog" and "-a", and the loop
    // stops when start reaches the end.
    arguments.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!arguments.empty()) arguments.erase(arguments.begin());  // the program itself
  return arguments;
}

std::string EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An unset variable and an empty one both give "".
  return value ? value : "";
}

std::optional<std::string> RunHiddenAndReadOutput(const std::string& commandLine) {
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  pclose(pipe);
  return output;
}

std::string ProgramFilesFolder() { return "/opt"; }

std::string CommonDocumentsFolder() { return "/srv"; }

bool IsWindowsVersion6OrLater() { return true; }

bool IsRemoteSession() { return false; }

void ShowErrorBox(const std::string& caption, const std::string& text) {
  std::string shown = text;
  // Carriage returns become line breaks, so "a\r\nb" prints as "a", an empty line and "b".
  for (char& c : shown)
    if (c == '\r') c = '\n';
  std::cerr << caption << ":\n" << shown << std::endl;
}

}  // namespace platform

#endif  // !_WIN32
