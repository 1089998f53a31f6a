/*
 * Reads and writes a program's auto-update settings file in the settings folder, creating the file
 * empty on the first write. Its bytes go through TAutoUpdateLines, which parses, compares and
 * rebuilds them. Reading and writing each try up to 50 times, 50 ms apart, while another program
 * holds the file. UseTemp lives outside the file and goes through UseTempDirSetting. A failure to
 * create the file goes to an installable handler, or to qWarning when none is set.
 */
#include "update/auto_update_config.h"

#include <QFile>
#include <QThread>

#include <optional>

#include "clients/paths.h"
#include "platform/files.h"
#include "update/use_temp_dir.h"

namespace update {

namespace {

constexpr int kOpenAttempts = 50;
constexpr int kAttemptPauseMs = 50;

TUpdateErrorHandler& ErrorHandler() {
  // A function-local static, made on first use and shared by every call.
  static TUpdateErrorHandler handler;
  return handler;
}

void ReportError(const std::string& message) {
  if (ErrorHandler())
    ErrorHandler()(message);
  else
    qWarning("%s", message.c_str());
}

template <class Attempt>
auto WithAttempts(Attempt attempt) {
  // Example: 50 failed attempts take 49 pauses, about 2.45 s, and return the last empty result.
  for (int i = 1;; ++i) {
    auto result = attempt();
    if (result || i == kOpenAttempts) return result;
    // A plain pause: a library without windows must not run its caller's events
    // (a handler could start a second update or close the window in between).
    QThread::msleep(kAttemptPauseMs);
  }
}

}  // namespace

std::string AutoUpdateConfigFileName(const std::string& code) { return clients::SettingsDir() + code + "AUTOUPD.CFG"; }

bool ReadWriteAutoUpdateConfig(const std::string& code, bool read, TAutoUpdateValues& values) {
  // UseTemp is handled on every read, but on a write only by a settings write (LastCheck 0), not
  // by a check-time write.
  if (read || values.LastCheck == 0) values.UseTemp = UseTempDirSetting(read, values.UseTemp);
  const std::string fileName = AutoUpdateConfigFileName(code);
  if (!platform::FileExists(fileName)) {
    if (read) {
      values = TAutoUpdateValues{};
      return false;
    }
    QFile created(QString::fromStdString(fileName));
    if (!created.open(QIODevice::WriteOnly)) {
      ReportError("Internet-Update-Konfigurationsdatei " + fileName + " konnte nicht angelegt werden!\r" +
                  created.errorString().toStdString() + ".");
      return false;
    }
    created.close();
  }
  const std::optional<std::string> bytes = WithAttempts([&fileName] { return platform::TryReadFileShared(fileName); });
  // An unreadable file parses as empty, which gives the default stored values.
  TAutoUpdateLines lines(bytes.value_or(std::string()));
  const TAutoUpdateValues stored = lines.Stored();
  if (read) {
    // The registry's UseTemp survives the copy of the file's values.
    const bool useTemp = values.UseTemp;
    values = stored;
    values.UseTemp = useTemp;
    return true;
  }
  // When nothing differs from the file, nothing is written and the call still counts as success.
  if (!lines.Apply(stored, values)) return true;
  const std::string content = lines.Bytes();
  return WithAttempts([&] { return platform::TryWriteFileExclusive(fileName, content); });
}

bool ReadWriteAutoUpdateConfig(const std::string& code, bool read, int& days, bool& useTemp, bool& asAdmin,
                               bool& manual, base::TDateTime& lastCheck) {
  TAutoUpdateValues values{days, useTemp, asAdmin, manual, lastCheck};
  const bool result = ReadWriteAutoUpdateConfig(code, read, values);
  days = values.Days;
  useTemp = values.UseTemp;
  asAdmin = values.AsAdmin;
  manual = values.Manual;
  lastCheck = values.LastCheck;
  return result;
}

void SetUpdateErrorHandler(TUpdateErrorHandler handler) { ErrorHandler() = std::move(handler); }

}  // namespace update
