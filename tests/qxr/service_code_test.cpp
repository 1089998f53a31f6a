// qxr service-code gives support the code the sign-in dialog accepts.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "service/service_code.h"
#include "qxr_fixture.h"
#include "base/date_time.h"

TEST(QxrServiceCode, GivesTheCodeForTheNameOnTheScreen) {
  QTemporaryDir folder;
  const QString keyFile = QDir(folder.path()).filePath("service.key");
  QFile file(keyFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The key file holds the text with a trailing newline; the expected code below is computed from
  // "geheim" alone, so the tool must drop that newline.
  file.write("geheim\n");
  file.close();

  const QxrRun full = RunQxr({"service-code", "--key", keyFile, "4612345678901"});
  EXPECT_EQ(full.exitCode, 0) << full.err;
  // A fixed input number gives a fixed code, so this output is compared exactly.
  EXPECT_EQ(full.out, "CEA580EFBE\n");

  // The seven digits a dialog shows now, completed with this machine's clock.
  const qint64 now = service::OneTimeNumber(base::NowAsDateTime());
  const QxrRun shown = RunQxr({"service-code", "--key", keyFile, service::OneTimeName(now), "--json"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  const std::string code = service::ServiceCode("geheim", now).toStdString();
  // With --json the code appears as a "code" member, compared against the library's own
  // ServiceCode for the same key and number.
  EXPECT_NE(shown.out.find("\"code\": \"" + code + "\""), std::string::npos) << shown.out;

  // Letters in the number and a missing --key are usage errors (2); a key file that cannot be read
  // gives 3.
  EXPECT_EQ(RunQxr({"service-code", "--key", keyFile, "12ab"}).exitCode, 2);
  EXPECT_EQ(RunQxr({"service-code", "4612345678901"}).exitCode, 2);
  EXPECT_EQ(RunQxr({"service-code", "--key", QDir(folder.path()).filePath("missing.key"), "1"}).exitCode, 3);
}
