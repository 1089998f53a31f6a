#pragma once
// The values of one JSON object under the keys a reader knows, taken as a
// streaming parser hands them, and read with checks whose every mistake names
// where it is ("users[3].login: ..."), for input written by people and scripts.
// An object of this kind is read again and again (one record after the
// other) into the same slots, so reading one costs no allocation.
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qxr {

// One value as the parser gave it. A container is only noted: no key a
// reader knows holds one, and noting it is enough to name the mistake.
struct JsonScalar {
  enum class Kind : std::uint8_t { Absent, Null, Boolean, Number, String, Object, Array };

  Kind kind = Kind::Absent;
  bool boolean = false;
  double number = 0;  // JSON readers treat 3 and 3.0 alike; so do the checks
  std::string text;
};

class JsonFields {
 public:
  // keys: those read; any other key is walked past, yet refused when given twice.
  JsonFields(std::span<const char* const> keys, std::string path);

  // Starts the next object, failures naming it path[index] (or path alone).
  void Begin();
  void Begin(std::size_t index);
  // The slot of a key as it arrives, -1 for a key not read. Refuses a key
  // already given in this object.
  int Receive(std::string_view key);
  JsonScalar& Slot(int slot) { return fValues[static_cast<std::size_t>(slot)]; }
  const char* KeyAt(int slot) const { return fKeys[static_cast<std::size_t>(slot)]; }

  std::int64_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const;
  std::int32_t Int32(std::string_view key) const;
  bool Bool(std::string_view key) const;
  const std::string& Text(std::string_view key) const;
  // A text for a string field of the rights file: refused when it does not fit
  // (Windows-1252, 255 characters) rather than stored altered.
  std::string_view StoredText(std::string_view key) const;
  QString QText(std::string_view key) const;
  bool Has(std::string_view key) const;
  const JsonScalar& Value(std::string_view key) const;  // present, of any kind
  void RequireKind(std::string_view key, JsonScalar::Kind kind, const char* expected) const;
  // "users[3]", as failures name the object.
  std::string Place() const;

  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

 private:
  int SlotOf(std::string_view key) const;
  const JsonScalar* Find(std::string_view key) const;  // null when absent
  std::string Where(std::string_view key) const;

  std::span<const char* const> fKeys;
  std::vector<std::string_view> fKeyViews;  // measured once: every value looks its key up
  std::vector<JsonScalar> fValues;          // one per key
  std::vector<std::string> fOthers;         // keys not read, of this object so far; slots reused
  std::size_t fOtherCount = 0;
  std::string fPath;
  bool fIndexed = false;
  std::size_t fIndex = 0;
};

}  // namespace qxr
