#include "tools/qxr/json_fields.h"

#include <cmath>

#include "tools/qxr/command.h"
#include "rights/stored_text.h"

namespace qxr {

std::string JsonFields::Where(const char* key) const { return fPath.empty() ? key : fPath + "." + key; }

void JsonFields::Fail(const char* key, const std::string& problem) const {
  throw Failure(ExitFileError, Where(key) + ": " + problem);
}

const JsonValue& JsonFields::Value(const char* key) const {
  const auto found = fObject.find(key);
  if (found == fObject.end()) Fail(key, "missing");
  return *found;
}

std::int64_t JsonFields::Integer(const char* key, std::int64_t min, std::int64_t max) const {
  const JsonValue& value = Value(key);
  // Whole numbers written as 3.0 count, as every JSON reader treats them alike.
  const double number = value.is_number() ? value.get<double>() : NAN;
  if (!value.is_number() || number != std::floor(number) || number < static_cast<double>(min) ||
      number > static_cast<double>(max))
    Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<std::int64_t>(number);
}

std::int32_t JsonFields::Int32(const char* key) const {
  return static_cast<std::int32_t>(Integer(key, INT32_MIN, INT32_MAX));
}

bool JsonFields::Bool(const char* key) const {
  const JsonValue& value = Value(key);
  if (!value.is_boolean()) Fail(key, "expected true or false");
  return value.get<bool>();
}

std::string JsonFields::Text(const char* key) const {
  const JsonValue& value = Value(key);
  if (!value.is_string()) Fail(key, "expected a string");
  return value.get<std::string>();
}

QString JsonFields::QText(const char* key) const { return QString::fromStdString(Text(key)); }

std::string JsonFields::StoredText(const char* key) const {
  std::string text = Text(key);
  if (const auto problem = rights::StoredTextProblem(key, text)) Fail(key, *problem);
  return text;
}

JsonFields JsonFields::Object(const char* key) const {
  const JsonValue& value = Value(key);
  if (!value.is_object()) Fail(key, "expected an object");
  return JsonFields(value, Where(key));
}

}  // namespace qxr
