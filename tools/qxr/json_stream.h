#pragma once
// JSON written as it is made, value by value, so a listing of any size holds
// no document in memory. Indented with four spaces like the other commands'
// JSON, or compact: no space at all.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qxr {

class JsonStreamWriter {
 public:
  JsonStreamWriter(std::ostream& out, bool compact);

  // Every call takes the key of a member of the open object, or null for an
  // element of the open array (and for the top container).
  void BeginObject(const char* key = nullptr);
  void BeginArray(const char* key = nullptr);
  void Int(const char* key, std::int64_t value);
  void Bool(const char* key, bool value);
  // The shortest text that reads back as the same double; finite values only.
  void Number(const char* key, double value);
  void Text(const char* key, std::string_view utf8);
  void TextOrNull(const char* key, const std::optional<std::string>& utf8);
  // Closes the open container; closing the top one ends the line and flushes.
  // Failure(ExitFileError) when the output could not be written.
  void End();

 private:
  // The comma, line break and indentation before a member or element, and its key.
  void Lead(const char* key);
  void NewLine(std::size_t depth);
  void AppendString(std::string_view utf8);
  void FlushWhenFull();
  void Flush();

  struct Open {
    char close = '}';
    bool empty = true;
  };

  std::ostream& fOut;
  bool fCompact;
  std::vector<Open> fOpen;
  std::string fBuffer;
};

// An array member written record by record.
template <class List, class WriteRecord>
void WriteArray(JsonStreamWriter& out, const char* key, const List& list, WriteRecord writeRecord) {
  out.BeginArray(key);
  for (const auto& record : list) writeRecord(out, record);
  out.End();
}

}  // namespace qxr
