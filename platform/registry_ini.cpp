// Registry roots as INI files, for systems without a registry. Every root is one
// file; a key is a QSettings group, a value a tagged text that keeps its kind:
// "sz:" text, "dword:" eight hex digits, "hex:" bytes as in a .reg export.
#ifndef _WIN32

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>

#include "platform/registry_backend.h"

namespace platform {

namespace {

// Holds one override per root, indexed by the root's value; an empty path means the default
// folder.
std::array<std::filesystem::path, 2> gFolderOverride;

std::filesystem::path DefaultFolder(RegistryRoot root) {
  if (root == RegistryRoot::LocalMachine) return "/etc/xdg";
  // Every root except LocalMachine uses the user's configuration folder as Qt reports it.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

}  // namespace

// The path is read when a backend is built, so SetRegistryFolder affects only backends built after
// the call.
std::filesystem::path RegistryFile(RegistryRoot root) {
  const auto& folder = gFolderOverride[static_cast<std::size_t>(root)];
  return (folder.empty() ? DefaultFolder(root) : folder) / "Quarn" / "Registry.ini";
}

void SetRegistryFolder(RegistryRoot root, const std::filesystem::path& folder) {
  gFolderOverride[static_cast<std::size_t>(root)] = folder;
}

namespace detail {

namespace {

// A key without values and subkeys is kept by this entry; no escaped name can equal it.
const QString kKeyMarker = QStringLiteral("%key");

// QSettings treats "/" and "\" as group separators; registry names may hold both.
QString EscapeName(const std::string& name) {
  // Each character is looked at alone, so "a/b%" becomes "a%2Fb%25".
  QString escaped;
  for (const QChar c : QString::fromStdString(name)) {
    if (c == u'%')
      escaped += QStringLiteral("%25");
    else if (c == u'/')
      escaped += QStringLiteral("%2F");
    else if (c == u'\\')
      escaped += QStringLiteral("%5C");
    else
      escaped += c;
  }
  return escaped;
}

std::string UnescapeName(const QString& escaped) {
  QString name = escaped;
  name.replace(QStringLiteral("%2F"), QStringLiteral("/"));
  name.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
  // "%25" is turned back last: "%252F" keeps its "%25" through the first two steps and then gives
  // "%2F", the name it was made from.
  name.replace(QStringLiteral("%25"), QStringLiteral("%"));
  return name.toStdString();
}

QString Encode(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return QStringLiteral("sz:") + QString::fromStdString(*text);
  if (const auto* integer = std::get_if<std::int32_t>(&value))
    return QStringLiteral("dword:%1").arg(static_cast<std::uint32_t>(*integer), 8, 16, QChar(u'0'));
  QStringList bytes;
  for (const std::uint8_t b : std::get<std::vector<std::uint8_t>>(value))
    bytes << QStringLiteral("%1").arg(b, 2, 16, QChar(u'0'));
  return QStringLiteral("hex:") + bytes.join(u',');
}

std::optional<RegistryValue> DecodeInteger(const QString& digits) {
  bool ok = false;
  const std::uint32_t value = digits.toUInt(&ok, 16);
  // Exactly eight digits are needed; "ffffffff" casts back to -1.
  if (!ok || digits.size() != 8) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<RegistryValue> DecodeBinary(const QString& list) {
  std::vector<std::uint8_t> bytes;
  // "hex:" with nothing after it is an empty binary value, not a failure.
  if (list.isEmpty()) return bytes;
  for (const QString& part : list.split(u',')) {
    bool ok = false;
    // Spaces around a byte are allowed: "01, ab" gives {1, 171}.
    const unsigned value = part.trimmed().toUInt(&ok, 16);
    if (!ok || value > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

// A value without a known tag (edited by hand) reads as text.
RegistryValue Decode(const QString& stored) {
  std::optional<RegistryValue> decoded;
  if (stored.startsWith(QStringLiteral("sz:"))) return stored.mid(3).toStdString();
  if (stored.startsWith(QStringLiteral("dword:"))) decoded = DecodeInteger(stored.mid(6));
  if (stored.startsWith(QStringLiteral("hex:"))) decoded = DecodeBinary(stored.mid(4));
  // A dword or hex value that fails to decode is kept whole as text, tag included, so "dword:12"
  // reads as "dword:12".
  return decoded ? *decoded : RegistryValue(stored.toStdString());
}

QString StoredText(const QVariant& value) {
  // An unquoted list with commas, edited by hand, comes back as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

class IniBackend final : public RegistryBackend {
 public:
  // Each backend has its own QSettings on the root's INI file.
  explicit IniBackend(RegistryRoot root)
      : fSettings(QString::fromStdString(RegistryFile(root).string()), QSettings::IniFormat) {}

  bool Open(const KeyPath& path, bool create, bool writable) override {
    bool created = false;
    const auto group = Resolve(path, create, created);
    if (!group) return false;
    // A newly made key gets the marker, so it is kept while it is still empty.
    if (created && !AddMarker(*group)) return false;
    fGroup = *group;
    fWritable = writable;
    return true;
  }

  // An empty fGroup stands for the root.
  void Close() override { fGroup.clear(); }

  bool KeyExists(const KeyPath& path) override {
    bool created = false;
    return Resolve(path, false, created).has_value();
  }

  bool DeleteKey(const KeyPath& path) override {
    bool created = false;
    const auto group = Resolve(path, false, created);
    if (!group) return false;
    // QSettings removes the group together with all of its subkeys and values.
    fSettings.remove(*group);
    return Sync();
  }

  std::vector<std::string> KeyNames() override {
    std::vector<std::string> names;
    for (const QString& child : Children(fGroup, true)) names.push_back(UnescapeName(child));
    return names;
  }

  std::vector<std::string> ValueNames() override {
    std::vector<std::string> names;
    for (const QString& child : ValueKeys(fGroup)) names.push_back(UnescapeName(child));
    return names;
  }

  std::optional<RegistryValue> Read(const std::string& name) override {
    const auto key = FindValue(name);
    if (!key) return std::nullopt;
    return Decode(StoredText(fSettings.value(*key)));
  }

  bool Write(const std::string& name, const RegistryValue& value) override {
    if (!fWritable) return false;
    const auto existing = FindValue(name);
    // An existing name is matched case-insensitively and kept in its stored spelling, so writing
    // "Name" over "name" leaves one entry.
    fSettings.setValue(existing ? *existing : Join(fGroup, EscapeName(name)), Encode(value));
    fSettings.remove(Join(fGroup, kKeyMarker));  // the value keeps the key now
    return Sync();
  }

  bool Delete(const std::string& name) override {
    const auto key = FindValue(name);
    // A read-only key and a missing value both give false.
    if (!fWritable || !key) return false;
    fSettings.remove(*key);
    // The key itself stays, as in the registry.
    if (Children(fGroup, true).isEmpty() && ValueKeys(fGroup).isEmpty()) return AddMarker(fGroup);
    return Sync();
  }

 private:
  // QSettings nests groups with "/"; the root is the empty group.
  static QString Join(const QString& group, const QString& child) {
    return group.isEmpty() ? child : group + u'/' + child;
  }

  QStringList Children(const QString& group, bool groups) {
    // beginGroup and endGroup are paired, so the current group of fSettings is left as it was for
    // the other calls, which all use full keys.
    fSettings.beginGroup(group);
    QStringList children = groups ? fSettings.childGroups() : fSettings.childKeys();
    fSettings.endGroup();
    return children;
  }

  QStringList ValueKeys(const QString& group) {
    QStringList keys = Children(group, false);
    keys.removeAll(kKeyMarker);
    return keys;
  }

  // Names are compared case-insensitively after unescaping, and the first match in QSettings'
  // order wins.
  static std::optional<QString> Match(const QStringList& candidates, const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (const QString& candidate : candidates)
      if (QString::fromStdString(UnescapeName(candidate)).compare(wanted, Qt::CaseInsensitive) == 0) return candidate;
    return std::nullopt;
  }

  // The group of the key, in the spelling stored already; the missing parts
  // are added when create is set.
  std::optional<QString> Resolve(const KeyPath& path, bool create, bool& created) {
    QString group;
    created = false;
    for (const std::string& part : path) {
      // Once a part has been created, nothing below it can exist yet, so the search is skipped.
      // With only "software" stored, {"Software", "New", "Sub"} with create set gives
      // "software/New/Sub".
      const auto match = created ? std::nullopt : Match(Children(group, true), part);
      if (match) {
        group = Join(group, *match);
      } else if (create) {
        group = Join(group, EscapeName(part));
        created = true;
      } else {
        return std::nullopt;
      }
    }
    return group;
  }

  std::optional<QString> FindValue(const std::string& name) {
    const auto match = Match(ValueKeys(fGroup), name);
    if (!match) return std::nullopt;
    return Join(fGroup, *match);
  }

  bool AddMarker(const QString& group) {
    if (group.isEmpty()) return true;  // the root always exists
    // The marker holds an empty text.
    fSettings.setValue(Join(group, kKeyMarker), QString());
    return Sync();
  }

  bool Sync() {
    // sync writes pending changes to the file and picks up changes made to it meanwhile; status
    // then reports a write or format error.
    fSettings.sync();
    return fSettings.status() == QSettings::NoError;
  }

  QSettings fSettings;
  // The open key's group, escaped and in the spelling already stored.
  QString fGroup;
  bool fWritable = false;
};

}  // namespace

// Each call builds a separate backend with its own settings object.
std::unique_ptr<RegistryBackend> MakeRegistryBackend(RegistryRoot root) { return std::make_unique<IniBackend>(root); }

}  // namespace detail
}  // namespace platform

#endif  // !_WIN32
