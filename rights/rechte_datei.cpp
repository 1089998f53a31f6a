#include "rights/rechte_datei.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/checksum.h"
#include "base/codepage.h"
#include "base/file_byte_source.h"
#include "rights/errors.h"
#include "rights/history_recorder.h"
#include "base/file_io.h"
#include "rights/password_protection.h"

namespace rights {

TRechteDatei::TRechteDatei(std::string aFileName) : fFileName(std::move(aFileName)) {
  fRFHeader.TimeStamp = base::NowAsDateTime();
}

// A file's header and lists read aside, taken over only when the whole file is
// sound: a half-replaced header would carry a broken caption into the next write.
struct TRechteDatei::TLoadedFile {
  explicit TLoadedFile(const TRFHeader& before) : header(before) {}

  TRFHeader header;
  std::size_t headerSize = 0;
  TUserList users;
  TGroupList groups;
  TAssgnList assignments;
  TAssgnRightList assignedRights;
};

namespace {

// False when the bytes end inside the header; ERangeError for a wrong caption.
bool LoadHeader(base::ByteReader& reader, TRFHeader& header, std::size_t& headerSize, const std::string& fileName) {
  try {
    headerSize = ReadHeader(reader, header);
  } catch (const EReadError&) {
    return false;
  }
  if (!header.CaptionValid()) throw ERangeError::BadCaption(fileName);
  return true;
}

}  // namespace

bool TRechteDatei::Read(bool ChkCRC) {
  auto source = base::FileByteSource::Open(fFileName);
  if (!source) return false;
  base::ByteReader reader(*source);
  TLoadedFile loaded(fRFHeader);
  if (!LoadHeader(reader, loaded.header, loaded.headerSize, fFileName)) return false;
  if (ChkCRC) source->ChecksumFrom(loaded.headerSize);
  // The checksum is known once the whole file has passed: damaged lists in a
  // file whose checksum is wrong are reported as the wrong checksum, as LoadImage does.
  std::exception_ptr damage;
  try {
    LoadLists(reader, loaded);
  } catch (...) {
    damage = std::current_exception();
  }
  if (ChkCRC && source->ChecksumToEnd() != loaded.header.CRC) throw ERangeError::BadChecksum(fFileName);
  if (damage) std::rethrow_exception(damage);
  TakeOver(std::move(loaded));
  fAge = source->Age();
  fDiskVersion = fRFHeader.Version;
  fDiskCRC = fRFHeader.CRC;
  return true;
}

bool TRechteDatei::LoadImage(std::span<const std::uint8_t> image, bool ChkCRC) {
  base::ByteReader reader(image);
  TLoadedFile loaded(fRFHeader);
  if (!LoadHeader(reader, loaded.header, loaded.headerSize, fFileName)) return false;
  if (ChkCRC && base::CalcCrc(image.subspan(loaded.headerSize)) != loaded.header.CRC)
    throw ERangeError::BadChecksum(fFileName);
  LoadLists(reader, loaded);
  TakeOver(std::move(loaded));
  return true;
}

void TRechteDatei::LoadLists(base::ByteReader& reader, TLoadedFile& loaded) {
  loaded.users.Load(reader);
  loaded.groups.Load(reader);
  loaded.assignments.Load(reader);
  loaded.assignedRights.Load(reader);
}

void TRechteDatei::TakeOver(TLoadedFile&& loaded) {
  fRFHeader = loaded.header;
  fHeaderSize = loaded.headerSize;
  fUserList = std::move(loaded.users);
  fGroupList = std::move(loaded.groups);
  fAssgnList = std::move(loaded.assignments);
  fAssRightList = std::move(loaded.assignedRights);
  fRightsIndex.reset();  // a reloaded file starts with a fresh index
}

void TRechteDatei::StoreBody(base::ByteWriter& out) {
  const std::size_t start = out.Size();
  out.Reserve(start + fUserList.StoredSizeBound() + fGroupList.StoredSizeBound() + fAssgnList.StoredSizeBound() +
              fAssRightList.StoredSizeBound());
  fUserList.Store(out);
  fGroupList.Store(out);
  fRFHeader.AssgnPos = static_cast<std::int64_t>(out.Size() - start);
  fAssgnList.Store(out);
  fAssRightList.Store(out);
  fRFHeader.RFVersion = CurrentRFVersion;
  fRFHeader.CRC = base::CalcCrc(std::span<const std::uint8_t>(out.Bytes()).subspan(start));
}

base::ByteBuffer TRechteDatei::BuildBody() {
  base::ByteWriter body;
  StoreBody(body);
  return std::move(body.Bytes());
}

base::ByteBuffer TRechteDatei::BuildImage() {
  // The body follows a header written for its room, then written again with
  // the body's CRC and AssgnPos: the image is built in place, not copied.
  base::ByteWriter image;
  WriteHeader(image, fRFHeader);
  StoreBody(image);
  base::ByteWriter header;
  WriteHeader(header, fRFHeader);
  auto& bytes = image.Bytes();
  std::copy(header.Bytes().begin(), header.Bytes().end(), bytes.begin());
  return std::move(bytes);
}

void TRechteDatei::Write() {
  const TWritersLock lock(fFileName);
  Write(lock);
}

void TRechteDatei::Write(const TWritersLock&) {
  HashClearPasswords(*this);  // a protected file never stores a clear password
  std::optional<history::THistoryRecorder> recorder;
  if (fHistoryWriter) recorder.emplace(fFileName, *fHistoryWriter);
  const auto body = BuildBody();
  TRFHeader written = fRFHeader;
  // Version counts successful writes only; wraps like the stored 32-bit field.
  written.Version = static_cast<std::int32_t>(static_cast<std::uint32_t>(fRFHeader.Version) + 1u);
  base::ByteWriter header;
  WriteHeader(header, written);
  // The file on disk is now this container's: its own write is no change by others.
  fAge = base::WriteFileAtomically(fFileName, {header.Bytes(), body});
  fRFHeader.Version = written.Version;
  fDiskVersion = written.Version;
  fDiskCRC = written.CRC;
  if (recorder) RecordInHistory(*recorder, {header.Bytes(), body});
}

void TRechteDatei::RecordInHistory(history::THistoryRecorder& recorder,
                                   std::initializer_list<std::span<const std::uint8_t>> image) {
  // The new file is in place: a failure here is no failed write. The next
  // writer finds the change without its entry and records it as unknown.
  fHistoryProblem.clear();
  try {
    recorder.Record(*this, image);
  } catch (const std::exception& error) {
    fHistoryProblem = error.what();
  }
}

void TRechteDatei::SetHistoryWriter(std::shared_ptr<const history::TWriterIdentity> writer) {
  fHistoryWriter = std::move(writer);
}

bool TRechteDatei::ChangedOnDisk() const {
  const auto start = base::ReadFileStart(fFileName, CurrentHeaderSize);
  if (!start) return false;
  if (start->age != fAge) return true;
  // Same age: a file system with coarse times may still hide another write.
  base::ByteReader reader(start->bytes);
  TRFHeader onDisk;
  try {
    ReadHeader(reader, onDisk);
  } catch (const EReadError&) {
    return true;
  }
  return onDisk.Version != fDiskVersion || onDisk.CRC != fDiskCRC;
}

bool TRechteDatei::ApplyAndWrite(const std::function<bool(TRechteDatei&)>& change, std::chrono::milliseconds wait) {
  const TWritersLock lock(fFileName, wait);
  const bool reread = ChangedOnDisk();
  if (reread && !Read(true)) throw ERangeError::BadCaption(fFileName);
  if (change(*this)) Write(lock);
  return reread;
}

void TRechteDatei::DeleteUser(std::int32_t id) {
  fAssRightList.DeleteUser(id);
  fAssgnList.DeleteUser(id);
  fUserList.DeleteByID(id);
}

void TRechteDatei::DeleteGroup(std::int32_t id) {
  fAssRightList.DeleteGroup(id);
  fAssgnList.DeleteGroup(id);
  fGroupList.DeleteByID(id);
}

std::string TRechteDatei::winDomain() const { return fRFHeader.DomainText(); }

void TRechteDatei::SetWinDomain(const std::string& value) {
  const std::string bytes = base::Utf8ToCp1252(base::LowerCase(value));
  auto& stored = fRFHeader.winDomain;
  stored.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), DomainSize - 1), stored.begin());
}

}  // namespace rights
