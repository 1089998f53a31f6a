// qxr service-code --key FILE NUMBER: the code that admits an administrator
// once for the one-time name the sign-in dialog shows. For the maker's support.
#include <QFile>

#include "service/service_code.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/output.h"
#include "base/date_time.h"
#include "rights/errors.h"
#include "base/regular_file.h"

namespace qxr {

namespace {

// The largest seven-digit number. A NUMBER up to it is taken as the seven digits the dialog shows,
// and anything larger as the full number.
constexpr std::int64_t kSevenDigits = 9'999'999;

[[noreturn]] void KeyFileFailure(const std::string& fileName, const std::string& problem) {
  throw Failure(ExitFileError, "qxr service-code: cannot read the key file " + fileName + ": " + problem);
}

// The key is read in full up to 64 KiB and trimmed, so a trailing newline in the key file does not
// become part of the key. A file that is empty after trimming is an error.
QByteArray ReadKey(const std::string& fileName) {
  try {
    base::RequireRegularFile(fileName);
  } catch (const rights::ERightsError& error) {
    // KeyFileFailure is [[noreturn]], so neither a non-regular file nor an open failure ever falls
    // through to the read.
    KeyFileFailure(fileName, error.what());
  }
  QFile file(ToQ(fileName));
  if (!file.open(QIODevice::ReadOnly)) KeyFileFailure(fileName, file.errorString().toStdString());
  QByteArray key = file.read(qint64{64} * 1024).trimmed();
  if (key.isEmpty()) throw Failure(ExitFileError, "qxr service-code: the key file " + fileName + " is empty");
  return key;
}

void Declare(CommandLine& line) {
  line.AddArgument("NUMBER",
                   "The one-time name shown (seven digits; completed with this machine's clock) or the full number.");
  line.AddOption("key", "FILE", "The service key file (the program's service.key).");
  line.AddJsonFlag();
}

int Run(const CommandLine& line) {
  const QByteArray key = ReadKey(line.RequiredValue("key"));
  // Negative numbers and numbers beyond half of INT64_MAX are rejected as a usage error.
  const auto shown = ParseInteger(line.Argument(0), 0, INT64_MAX / 2);
  if (!shown) throw Failure(ExitUsage, "qxr service-code: NUMBER must be the digits the sign-in dialog shows");
  // For example, a shown 1234567 is at most kSevenDigits and so is completed from the one-time
  // number of this machine's current clock, while a shown 12345678901 is used as it is. A wrong
  // clock can therefore complete to the wrong full number.
  const qint64 number = *shown <= kSevenDigits
                            ? service::CompleteOneTimeNumber(*shown, service::OneTimeNumber(base::NowAsDateTime()))
                            : *shown;
  // The code depends only on the key bytes and the full number; the JSON form also prints the
  // number and its one-time name so support can compare them with the dialog.
  const QString code = service::ServiceCode(key, number);
  if (line.Json())
    PrintJson({{"number", number}, {"one_time_name", service::OneTimeName(number)}, {"code", code}});
  else
    PrintLine(code.toStdString());
  return ExitOk;
}

}  // namespace

const Command ServiceCodeCommand{
    "service-code", "Computes the one-time service code for the name a sign-in dialog shows.", Declare, Run};

}  // namespace qxr
