/*
 * Verifies an update installer against a detached 64-byte Ed25519 signature. CheckSignedInstaller
 * locates "<installer>.sig", reads at most 65 bytes from it and passes them to
 * CheckInstallerSignature. That function rejects wrong lengths and non-regular files, opens the
 * installer and hands it to VerifyMapped. VerifyMapped maps the whole file read-only and tries
 * each trusted key in turn, stopping at the first that verifies and recording its source. Every
 * failure becomes an invalid result with a German reason; only an absent signature file yields the
 * missing state.
 */
#include "update/installer_signature.h"

#include <QFile>

#include <span>

#include "base/regular_file.h"
#include "base/signature.h"

namespace update {

namespace {

// Invalid results carry no key source.
TSignatureCheck Invalid(std::string reason) { return {TSignatureState::ssInvalid, std::move(reason), {}}; }

// The whole file, mapped read-only, verified with each key.
TSignatureCheck VerifyMapped(QFile& file, std::span<const std::uint8_t> signature, const TTrustedKeys& keys) {
  const qint64 size = file.size();
  // The size cap (16 GiB with 8-byte pointers, 1 GiB otherwise) keeps the whole mapping within the
  // address space; a negative size from QFile is rejected here too.
  if (size < 0 || static_cast<std::uint64_t>(size) > MaxSignedInstallerSize())
    return Invalid("Die Datei ist zu groß für die Prüfung.");
  std::span<const std::uint8_t> message;
  uchar* mapped = nullptr;
  // An empty file is not mapped, so the message stays an empty span and is still checked against
  // each key.
  if (size > 0) {
    mapped = file.map(0, size);
    if (!mapped) return Invalid("Die Datei kann nicht gelesen werden: " + file.errorString().toStdString());
    message = {mapped, static_cast<std::size_t>(size)};
  }
  // This result stands unless some key verifies; with an empty key list the loop does nothing and
  // it is returned.
  TSignatureCheck check = Invalid("Die Signatur passt zu keinem vertrauenswürdigen Schlüssel.");
  for (const TTrustedKey& key : keys.Keys) {
    if (!base::VerifyEd25519(key.Pem, message, signature)) continue;
    check = {TSignatureState::ssValid, {}, key.Source};
    break;
  }
  // The mapping is released on every path out of the loop, valid or not.
  if (mapped) file.unmap(mapped);
  return check;
}

}  // namespace

std::uint64_t MaxSignedInstallerSize() { return sizeof(void*) >= 8 ? std::uint64_t(16) << 30 : std::uint64_t(1) << 30; }

TSignatureCheck CheckInstallerSignature(const std::string& installerFile, const std::string& signature,
                                        const TTrustedKeys& keys) {
  // Only exactly 64 bytes pass; e.g. a 70-byte .sig file is read as 65 bytes by
  // CheckSignedInstaller and reported here as too long.
  if (signature.size() > kSignatureSize) return Invalid("Die Signatur ist länger als 64 Bytes.");
  if (signature.size() < kSignatureSize)
    return Invalid("Die Signatur hat " + std::to_string(signature.size()) + " statt 64 Bytes.");
  // A pipe would block the open, and a folder is no installer.
  if (base::KindOfFile(installerFile) == base::FileKind::NotRegular)
    return Invalid(base::NotRegularFileReason(installerFile));
  QFile file(QString::fromStdString(installerFile));
  if (!file.open(QIODevice::ReadOnly))
    return Invalid("Die Datei kann nicht gelesen werden: " + file.errorString().toStdString());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(signature.data());
  return VerifyMapped(file, {bytes, signature.size()}, keys);
}

TSignatureCheck CheckSignedInstaller(const std::string& installerFile, const TTrustedKeys& keys) {
  const std::string signatureFile = installerFile + kSignatureSuffix;
  // Missing and non-regular are decided before any open; every other kind falls through to reading
  // the file.
  switch (base::KindOfFile(signatureFile)) {
    case base::FileKind::Missing:
      return {TSignatureState::ssMissing, "Es gibt keine Signatur.", {}};
    case base::FileKind::NotRegular:
      return Invalid(base::NotRegularFileReason(signatureFile));
    default:
      break;
  }
  QFile file(QString::fromStdString(signatureFile));
  if (!file.open(QIODevice::ReadOnly))
    return Invalid("Die Signatur kann nicht gelesen werden: " + file.errorString().toStdString());
  // One byte more than a signature shows a file that is too long without reading it all.
  return CheckInstallerSignature(installerFile, file.read(kSignatureSize + 1).toStdString(), keys);
}

const char* SignatureStateName(TSignatureState state) {
  // Any value other than valid and missing ends in "invalid".
  switch (state) {
    case TSignatureState::ssValid:
      return "valid";
    case TSignatureState::ssMissing:
      return "missing";
    case TSignatureState::ssInvalid:
      break;
  }
  return "invalid";
}

std::string SignatureRefusedText(const std::string& installer) {
  return "Die Signatur des Update-Programms „" + installer + "“ ist ungültig. Das Update wird nicht gestartet.";
}

}  // namespace update
