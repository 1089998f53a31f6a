/*
 * Holds the scalar values of one JSON object under a fixed list of keys and reads them back with
 * checks that fail naming the object's path and the key. A streaming parser calls Begin for each
 * object, then Receive for each key to get its slot, and fills that slot through Slot. Readers
 * then call Integer, Bool, Text and the like, which go through Value and Find and throw
 * Failure(ExitFileError). Slots and the list of unknown keys carry over from one object to the
 * next, so Begin must come before each object.
 */
#include "tools/qxr/json_fields.h"

#include <cmath>

#include "rights/stored_text.h"
#include "tools/qxr/command.h"

namespace qxr {

// fValues gets one slot per key in the order of keys, so a slot index is also an index into fKeys
// and fKeyViews.
JsonFields::JsonFields(std::span<const char* const> keys, std::string path)
    : fKeys(keys), fKeyViews(keys.begin(), keys.end()), fValues(keys.size()), fPath(std::move(path)) {}

void JsonFields::Begin() {
  // Only the kind is reset; text keeps its old contents and capacity, which Absent makes
  // unreachable through Find.
  for (JsonScalar& value : fValues) value.kind = JsonScalar::Kind::Absent;
  // fOthers keeps its strings; only the count restarts, so the next object's unknown keys reuse
  // their buffers.
  fOtherCount = 0;
}

void JsonFields::Begin(std::size_t index) {
  Begin();
  fIndexed = true;
  fIndex = index;
}

int JsonFields::SlotOf(std::string_view key) const {
  for (std::size_t i = 0; i < fKeyViews.size(); ++i)
    if (key == fKeyViews[i]) return static_cast<int>(i);
  return -1;
}

int JsonFields::Receive(std::string_view key) {
  constexpr const char* kTwice = "given twice in one object; each key may appear once";
  const int slot = SlotOf(key);
  if (slot >= 0) {
    JsonScalar& value = Slot(slot);
    if (value.kind != JsonScalar::Kind::Absent) Fail(key, kTwice);
    value.kind = JsonScalar::Kind::Null;  // until the value itself arrives
    return slot;
  }
  // Unknown keys are compared only with those already seen in this object, so a repeated unknown
  // key is refused like a known one.
  for (std::size_t i = 0; i < fOtherCount; ++i)
    if (fOthers[i] == key) Fail(key, kTwice);
  // The vector grows only when an object has more unknown keys than any earlier one; otherwise the
  // string at fOtherCount is overwritten in place.
  if (fOtherCount == fOthers.size()) fOthers.emplace_back();
  fOthers[fOtherCount++].assign(key);
  return -1;
}

// E.g. path "users" and index 3 give "users[3]"; without an index, "users".
std::string JsonFields::Place() const { return fIndexed ? fPath + "[" + std::to_string(fIndex) + "]" : fPath; }

std::string JsonFields::Where(std::string_view key) const {
  const std::string place = Place();
  // With an empty path, failures name the key alone.
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, const std::string& problem) const {
  throw Failure(ExitFileError, Where(key) + ": " + problem);
}

const JsonScalar* JsonFields::Find(std::string_view key) const {
  const int slot = SlotOf(key);
  // A slot whose kind is still Absent counts as not given, the same as a key not in the list.
  if (slot < 0 || fValues[static_cast<std::size_t>(slot)].kind == JsonScalar::Kind::Absent) return nullptr;
  return &fValues[static_cast<std::size_t>(slot)];
}

bool JsonFields::Has(std::string_view key) const { return Find(key) != nullptr; }

const JsonScalar& JsonFields::Value(std::string_view key) const {
  const JsonScalar* value = Find(key);
  if (!value) Fail(key, "missing");
  return *value;
}

void JsonFields::RequireKind(std::string_view key, JsonScalar::Kind kind, const char* expected) const {
  if (Value(key).kind != kind) Fail(key, std::string("expected ") + expected);
}

std::int64_t JsonFields::Integer(std::string_view key, std::int64_t min, std::int64_t max) const {
  const JsonScalar& value = Value(key);
  // Any other kind becomes NaN, and NaN fails the floor comparison, so the string "3" gets the
  // same whole-number message. E.g. 2.5 is refused since floor gives 2; 3.0 passes and returns 3.
  const double number = value.kind == JsonScalar::Kind::Number ? value.number : NAN;
  if (number != std::floor(number) || number < static_cast<double>(min) || number > static_cast<double>(max))
    Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<std::int64_t>(number);
}

std::int32_t JsonFields::Int32(std::string_view key) const {
  // Both int32 bounds are exact as doubles, so 2147483648 is refused rather than wrapped.
  return static_cast<std::int32_t>(Integer(key, INT32_MIN, INT32_MAX));
}

bool JsonFields::Bool(std::string_view key) const {
  const JsonScalar& value = Value(key);
  if (value.kind != JsonScalar::Kind::Boolean) Fail(key, "expected true or false");
  return value.boolean;
}

const std::string& JsonFields::Text(std::string_view key) const {
  const JsonScalar& value = Value(key);
  if (value.kind != JsonScalar::Kind::String) Fail(key, "expected a string");
  return value.text;
}

QString JsonFields::QText(std::string_view key) const { return QString::fromStdString(Text(key)); }

std::string_view JsonFields::StoredText(std::string_view key) const {
  const std::string& text = Text(key);
  // StoredTextProblem yields a message only when the text cannot be stored, and that message
  // becomes the failure.
  if (const auto problem = rights::StoredTextProblem(key, text)) Fail(key, *problem);
  return text;
}

}  // namespace qxr
