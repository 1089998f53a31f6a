/*
 * Builds JSON in a string buffer as calls arrive and hands it to the stream in chunks. fOpen is a
 * stack with one entry per open container, holding its closing bracket and whether anything was
 * written into it. Lead uses the top entry to place the comma, line break, indentation and key,
 * and End pops it. Each Begin needs exactly one End; closing the top container writes everything
 * out and flushes the stream.
 */
#include "tools/qxr/json_stream.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "tools/qxr/command.h"

namespace qxr {

namespace {

// The buffer is reserved a quarter above this, so a value appended past the threshold needs no
// reallocation unless it is longer than that margin.
constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
constexpr std::size_t kIndent = 4;

// Printable ASCII without quote and backslash is its own JSON text.
bool NeedsEscaping(std::string_view text) {
  // Where char is signed, bytes above 0x7F are negative and caught by c < 0x20; where it is
  // unsigned, c > 0x7E catches them. Either way every non-ASCII byte takes the escaping path.
  return std::any_of(text.begin(), text.end(), [](char c) { return c < 0x20 || c > 0x7E || c == '"' || c == '\\'; });
}

template <class T>
void AppendNumber(std::string& out, T value) {
  // 32 characters hold any int64 and the shortest round-trip text of any finite double, which
  // to_chars without a format gives.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

}  // namespace

JsonStreamWriter::JsonStreamWriter(std::ostream& out, bool compact) : fOut(out), fCompact(compact) {
  fBuffer.reserve(kFlushBytes + kFlushBytes / 4);
}

void JsonStreamWriter::BeginObject(const char* key) {
  Lead(key);
  fBuffer += '{';
  fOpen.push_back({'}'});
}

void JsonStreamWriter::BeginArray(const char* key) {
  Lead(key);
  fBuffer += '[';
  fOpen.push_back({']'});
}

void JsonStreamWriter::Int(const char* key, std::int64_t value) {
  Lead(key);
  AppendNumber(fBuffer, value);
}

void JsonStreamWriter::Bool(const char* key, bool value) {
  Lead(key);
  fBuffer += value ? "true" : "false";
}

void JsonStreamWriter::Number(const char* key, double value) {
  Lead(key);
  AppendNumber(fBuffer, value);
}

void JsonStreamWriter::Text(const char* key, std::string_view utf8) {
  Lead(key);
  AppendString(utf8);
}

void JsonStreamWriter::TextOrNull(const char* key, const std::optional<std::string>& utf8) {
  if (utf8) return Text(key, *utf8);
  Lead(key);
  fBuffer += "null";
}

void JsonStreamWriter::End() {
  const Open closing = fOpen.back();
  fOpen.pop_back();
  // An empty container closes on its own line, as "[]" or "{}"; otherwise the bracket goes on a
  // new line at the parent's depth.
  if (!closing.empty) NewLine(fOpen.size());
  fBuffer += closing.close;
  // The buffer is checked only when a nested container closes, so a large array of records is
  // written out once a megabyte has gathered.
  if (!fOpen.empty()) return FlushWhenFull();
  fBuffer += '\n';
  Flush();
  // Failure of the stream's own flush ends in the same Failure as a failed write.
  if (!fOut.flush()) throw Failure(ExitFileError, "the JSON could not be written completely");
}

void JsonStreamWriter::Lead(const char* key) {
  // The top container gets no comma, indentation or key; a key given for it is dropped.
  if (fOpen.empty()) return;  // the top container
  Open& open = fOpen.back();
  if (!open.empty) fBuffer += ',';
  open.empty = false;
  NewLine(fOpen.size());
  if (!key) return;
  AppendString(key);
  fBuffer += fCompact ? ":" : ": ";
}

void JsonStreamWriter::NewLine(std::size_t depth) {
  if (fCompact) return;
  fBuffer += '\n';
  // depth is the number of open containers: a member of an object inside the top array is at depth
  // 2, eight spaces.
  fBuffer.append(depth * kIndent, ' ');
}

void JsonStreamWriter::AppendString(std::string_view utf8) {
  if (!NeedsEscaping(utf8)) {
    fBuffer += '"';
    fBuffer += utf8;
    fBuffer += '"';
    return;
  }
  // Invalid UTF-8 becomes U+FFFD, as in the commands' other JSON.
  fBuffer += nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonStreamWriter::FlushWhenFull() {
  if (fBuffer.size() >= kFlushBytes) Flush();
}

void JsonStreamWriter::Flush() {
  if (!fOut.write(fBuffer.data(), static_cast<std::streamsize>(fBuffer.size())))
    throw Failure(ExitFileError, "the JSON could not be written completely");
  fBuffer.clear();
}

}  // namespace qxr
