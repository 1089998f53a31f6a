#pragma once
// Typed reading of one JSON object whose every mistake names where it is
// ("users[3].login: ..."), for input written by people and scripts.
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace qxr {

// Objects of a handful of keys: kept in order in a vector, found by a short walk.
using JsonValue = nlohmann::ordered_json;

class JsonFields {
 public:
  JsonFields(const JsonValue& object, std::string path) : fObject(object), fPath(std::move(path)) {}

  std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max) const;
  std::int32_t Int32(const char* key) const;
  bool Bool(const char* key) const;
  std::string Text(const char* key) const;
  // A text for a string field of the rights file: refused when it does not fit
  // (Windows-1252, 255 characters) rather than stored altered.
  std::string StoredText(const char* key) const;
  QString QText(const char* key) const;
  bool Has(const char* key) const { return fObject.contains(key); }
  const JsonValue& Value(const char* key) const;  // present, of any type
  JsonFields Object(const char* key) const;
  const std::string& Path() const { return fPath; }

  [[noreturn]] void Fail(const char* key, const std::string& problem) const;

 private:
  std::string Where(const char* key) const;

  const JsonValue& fObject;
  std::string fPath;
};

}  // namespace qxr
