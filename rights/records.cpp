/*
 * Reads and writes the fixed binary layouts of the record kinds. Every record starts with a head
 * (kind byte, version byte, 32-bit ID, name string) followed by its own fields. String fields go
 * through ReadStr and WriteStr, which convert between UTF-8 in memory and Windows-1252 in the file
 * and pass the stored bytes through the scramble functions. NextChangeStamp hands out increasing
 * numbers from one process-wide atomic counter.
 */
#include "rights/records.h"

#include <algorithm>
#include <atomic>

#include "rights/record_list.h"

#include "base/codepage.h"
#include "rights/scramble.h"

namespace rights {

namespace {
constexpr std::size_t kMaxTextChars = 255;
// Starts at 0, so the first stamp handed out is 1; the atomic pre-increment gives concurrent
// callers distinct values.
std::atomic<std::uint64_t> gChangeStamp{0};

// Plain ASCII reads the same in Windows-1252 and UTF-8: no conversion needed.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::uint64_t NextChangeStamp() { return ++gChangeStamp; }

std::string ReadStr(base::ByteReader& reader) {
  // A zero length byte means an empty string with no further bytes, so a stored string holds at
  // most 255 bytes.
  const std::uint8_t n = reader.ReadByte();
  if (n == 0) return {};
  const auto bytes = reader.Take(n);
  std::string stored(bytes.begin(), bytes.end());
  // Unscrambling comes before the ASCII test because scrambled bytes can be 0x80 or above even
  // when the text is plain ASCII.
  UnscrambleText(stored);
  if (IsAscii(stored)) return stored;
  return base::Cp1252ToUtf8(stored);
}

void WriteStr(base::ByteWriter& writer, std::string_view text) {
  // Most names are empty or plain ASCII, which is its own Windows-1252 form.
  if (text.empty()) return writer.WriteByte(0);
  // Only ASCII text of at most 255 bytes is stored unchanged; any other text is first cut to 255
  // characters with Utf8Left and then converted to Windows-1252.
  std::string stored = text.size() <= kMaxTextChars && IsAscii(text)
                           ? std::string(text)
                           : base::Utf8ToCp1252(base::Utf8Left(std::string(text), kMaxTextChars));
  ScrambleText(stored);
  // Scrambling keeps the size, so the length byte can be taken after it.
  writer.WriteByte(static_cast<std::uint8_t>(stored.size()));
  writer.WriteChars(stored);
}

void TFIRClass::LoadHead(base::ByteReader& reader) {
  // Class, version and number have a fixed layout: taken at once.
  const auto head = reader.Take(6);
  // The kind byte must equal this object's own kind, so for example a user record read into a
  // group throws EClassError.
  if (head[0] != FIRClassID) throw EClassError();
  // The file's version is kept apart from fVersion, and StoreHead writes fVersion, so a record
  // read in an older layout is written back with the current version number.
  fStoredVersion = head[1];
  ID = base::ByteReader::Int32At(head, 2);
  Bez = ReadStr(reader);
}

void TFIRClass::StoreHead(base::ByteWriter& writer) const {
  writer.WriteByte(FIRClassID);
  writer.WriteByte(fVersion);
  writer.WriteInt32(ID);
  WriteStr(writer, Bez);
}

void TFIRClass::Assign(const TFIRClass& value) {
  // This also copies the kind and both version numbers, so the target takes on the source's layout
  // numbers.
  FIRClassID = value.FIRClassID;
  fVersion = value.fVersion;
  fStoredVersion = value.fStoredVersion;
  ID = value.ID;
  Bez = value.Bez;
}

void TFIUser::Load(base::ByteReader& reader) {
  LoadHead(reader);
  Func = ReadStr(reader);
  Login = ReadStr(reader);
  Passwd = ReadStr(reader);
  Locked = reader.ReadBool();
  PWExpired = reader.ReadBool();
}

void TFIUser::Store(base::ByteWriter& writer) const {
  StoreHead(writer);
  WriteStr(writer, Func);
  WriteStr(writer, Login);
  WriteStr(writer, Passwd);
  writer.WriteBool(Locked);
  writer.WriteBool(PWExpired);
}

void TFIAssignment::Load(base::ByteReader& reader) {
  LoadHead(reader);
  User_ID = reader.ReadInt32();
  ToUserID = reader.ReadInt32();
  ToGroupID = reader.ReadInt32();
}

void TFIAssignment::Store(base::ByteWriter& writer) const {
  StoreHead(writer);
  writer.WriteInt32(User_ID);
  writer.WriteInt32(ToUserID);
  writer.WriteInt32(ToGroupID);
}

void TFIAssignedRight::Load(base::ByteReader& reader) {
  LoadHead(reader);
  // Allow, User, USGR_ID, Right_ID, Mandant and the module positions, taken at
  // once. Older layouts stored fewer module positions; the rest stay blank.
  const std::size_t stored = fStoredVersion == 3 ? 9 : fStoredVersion == 2 ? 8 : 7;
  const auto fields = reader.Take(11 + stored);
  Allow = fields[0] != 0;
  User = fields[1] != 0;
  USGR_ID = base::ByteReader::Int32At(fields, 2);
  Right_ID = base::ByteReader::Int32At(fields, 6);
  Mandant = fields[10];
  // The letters start at offset 11, right after the client byte.
  Modules.Assign({reinterpret_cast<const char*>(fields.data() + 11), stored});
}

void TFIAssignedRight::Store(base::ByteWriter& writer) const {
  StoreHead(writer);
  writer.WriteBool(Allow);
  writer.WriteBool(User);
  writer.WriteInt32(USGR_ID);
  writer.WriteInt32(Right_ID);
  writer.WriteByte(Mandant);
  // The module text follows the client byte, and the head carries fVersion, not the version the
  // record was read with.
  writer.WriteChars(Modules.view());
}

}  // namespace rights
