/*
 * Turns a date-time value into a one-time number and shows its last seven digits as a name. It can
 * rebuild the full number from those digits near the current number. It checks an entered service
 * code against the first ten hex digits of an HMAC-SHA256 of the number, under a key read from
 * service.key.
 */
#include "service/service_code.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <cmath>

#include "base/regular_file.h"

namespace service {

namespace {
constexpr qint64 kNameModulus = 10'000'000;  // seven digits
constexpr int kCodeLength = 10;
}  // namespace

// Keeps four decimal places and truncates the rest: 45000.12345 becomes 450001234.5, which
// truncates to 450001234.
qint64 OneTimeNumber(double dateTime) { return static_cast<qint64>(std::trunc(dateTime * 10000.0)); }

QString OneTimeName(qint64 number) {
  return QString::number(number % kNameModulus).rightJustified(7, QLatin1Char('0'));
}

qint64 CompleteOneTimeNumber(qint64 shownDigits, qint64 nowNumber) {
  // Example: now 450001234, shown 9999999. The base is 450000000 + 9999999 = 459999999, and the
  // candidates are 449999999 and 469999999. 449999999 lies 1235 away, the nearest, so a name shown
  // just before the seven digits rolled over still maps back.
  const qint64 base = nowNumber - nowNumber % kNameModulus + shownDigits % kNameModulus;
  qint64 best = base;
  for (const qint64 candidate : {base - kNameModulus, base + kNameModulus})
    if (std::llabs(candidate - nowNumber) < std::llabs(best - nowNumber)) best = candidate;
  return best;
}

QString ServiceCode(const QByteArray& key, qint64 number) {
  const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray::number(number), key, QCryptographicHash::Sha256);
  return QString::fromLatin1(mac.toHex().left(kCodeLength)).toUpper();
}

bool ServiceCodeMatches(const QByteArray& key, qint64 number, const QString& entered) {
  const QString expected = ServiceCode(key, number);
  const QString given = entered.trimmed().toUpper();
  // Every character is looked at, whatever differs first.
  unsigned difference = given.size() == expected.size() ? 0u : 1u;
  for (int i = 0; i < kCodeLength; ++i) {
    const char16_t a = i < given.size() ? given[i].unicode() : u'\0';
    difference |= static_cast<unsigned>(a ^ expected[i].unicode());
  }
  return difference == 0;
}

std::optional<QByteArray> ReadServiceKey(const QString& folder) {
  const QString fileName = QDir(folder).filePath(QStringLiteral("service.key"));
  // Anything but a plain file (a pipe would block the sign-in dialog) is no key.
  if (base::KindOfFile(fileName.toStdString()) != base::FileKind::Regular) return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray key = file.read(qint64{64} * 1024).trimmed();
  if (key.isEmpty()) return std::nullopt;
  return key;
}

}  // namespace service
