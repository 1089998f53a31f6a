/*
 * Gathers the Ed25519 public keys that an installer's signature is checked against. Usable keys
 * and the reasons why a source gave none are kept apart in one TTrustedKeys. TrustedKeys starts
 * with the built-in key, then adds the folder named by an environment variable, then the
 * platform's system source. Every reader ends in AddKeysFromText, which splits the text into PEM
 * blocks and tests each one. A failing source is recorded as a problem and collection goes on.
 */
#include "update/trusted_keys.h"

#include <QDir>
#include <QFile>

#include "base/signature.h"
#include "clients/paths.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace update {

namespace {

// A key file is a few hundred bytes; anything much larger is no key file.
constexpr qint64 kMaxKeyFileSize = qint64{64} * 1024;

constexpr const char* kPemBegin = "-----BEGIN PUBLIC KEY-----";
constexpr const char* kPemEnd = "-----END PUBLIC KEY-----";

// The maker's update key. Its private half never leaves the maker's signing machine.
constexpr const char* kBuiltInKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAm/hg527Xh+5laJS5sWL1iLqc8czUre+3iQNoT3CvHyA=\n"
    "-----END PUBLIC KEY-----\n";

void AddKeyFile(const QString& fileName, TTrustedKeys& keys) {
  const std::string source = QDir::toNativeSeparators(fileName).toStdString();
  QFile file(fileName);
  // A file that cannot be opened, or is too large, becomes a problem naming the file. The read is
  // capped at the same limit as the size check.
  if (!file.open(QIODevice::ReadOnly)) {
    keys.Problems.push_back(source + ": " + file.errorString().toStdString());
    return;
  }
  if (file.size() > kMaxKeyFileSize) {
    keys.Problems.push_back(source + ": zu groß für einen Schlüssel");
    return;
  }
  AddKeysFromText(file.read(kMaxKeyFileSize).toStdString(), source, keys);
}

}  // namespace

const char* BuiltInUpdateKey() { return kBuiltInKey; }

void AddKeysFromText(const std::string& text, const std::string& source, TTrustedKeys& keys) {
  bool found = false;
  // A block runs from a begin marker to the next end marker and keeps a newline after it. The
  // search resumes past that end; a begin marker without an end marker ends the scan. A block that
  // fails the Ed25519 test still counts as found, so the no-PEM problem is only added when the
  // text holds no complete block.
  for (std::size_t begin = text.find(kPemBegin); begin != std::string::npos; begin = text.find(kPemBegin, begin)) {
    const std::size_t end = text.find(kPemEnd, begin);
    if (end == std::string::npos) break;
    const std::size_t after = end + std::char_traits<char>::length(kPemEnd);
    const std::string pem = text.substr(begin, after - begin) + "\n";
    begin = after;
    found = true;
    if (base::IsEd25519PublicKey(pem))
      keys.Keys.push_back({source, pem});
    else
      keys.Problems.push_back(source + ": kein Ed25519-Schlüssel");
  }
  if (!found) keys.Problems.push_back(source + ": kein öffentlicher Schlüssel (PEM)");
}

void AddKeysFromFolder(const std::string& folder, TTrustedKeys& keys) {
  const QDir dir(QString::fromStdString(folder));
  // An empty name returns before QDir could treat it as the current folder.
  if (folder.empty() || !dir.exists()) return;
  for (const QFileInfo& entry :
       dir.entryInfoList({QStringLiteral("*.pub")}, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name))
    AddKeyFile(entry.filePath(), keys);
}

void AddKeysFromRegistry(TTrustedKeys& keys) {
  platform::Registry registry(platform::RegistryRoot::LocalMachine);
  const std::string key = clients::RegistryBase;
  // The suite's key name loses its last character before it is opened; the problem label keeps the
  // whole name plus the value name.
  if (!registry.OpenKeyReadOnly(key.substr(0, key.size() - 1))) return;
  if (const auto text = registry.ReadString(kKeysRegistryValue))
    AddKeysFromText(*text, "HKLM\\" + key + kKeysRegistryValue, keys);
}

TTrustedKeys TrustedKeys() {
  TTrustedKeys keys;
  keys.Keys.push_back({"eingebaut", kBuiltInKey});
  AddKeysFromFolder(platform::EnvironmentVariable(kUpdateKeysVariable), keys);
#ifdef _WIN32
  AddKeysFromRegistry(keys);
#else
  AddKeysFromFolder(kSystemKeysFolder, keys);
#endif
  return keys;
}

}  // namespace update
