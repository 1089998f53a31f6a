#include "rights/rechte_datei.h"

#include <algorithm>

#include "base/checksum.h"
#include "base/codepage.h"
#include "rights/errors.h"
#include "base/file_io.h"

namespace rights {

TRechteDatei::TRechteDatei(std::string aFileName) : fFileName(std::move(aFileName)) {
  fRFHeader.TimeStamp = base::NowAsDateTime();
}

bool TRechteDatei::Read(bool ChkCRC) {
  const auto image = base::ReadWholeFile(fFileName);
  if (!image || !LoadImage(image->bytes, ChkCRC)) return false;
  fAge = image->age;
  fDiskVersion = fRFHeader.Version;
  fDiskCRC = fRFHeader.CRC;
  return true;
}

bool TRechteDatei::LoadImage(std::span<const std::uint8_t> image, bool ChkCRC) {
  // Everything is read aside and taken over only when the whole file is sound:
  // a half-replaced header would carry a broken caption into the next write.
  base::ByteReader reader(image);
  TRFHeader header = fRFHeader;
  std::size_t headerSize = 0;
  try {
    headerSize = ReadHeader(reader, header);
  } catch (const EReadError&) {
    return false;  // a file shorter than its header loads nothing
  }
  const auto body = reader.Rest();
  if (!header.CaptionValid()) throw ERangeError::BadCaption(fFileName);
  if (ChkCRC && base::CalcCrc(body) != header.CRC) throw ERangeError::BadChecksum(fFileName);

  base::ByteReader bodyReader(body);
  TUserList users;
  TGroupList groups;
  TAssgnList assignments;
  TAssgnRightList assignedRights;
  users.Load(bodyReader);
  groups.Load(bodyReader);
  assignments.Load(bodyReader);
  assignedRights.Load(bodyReader);

  fRFHeader = header;
  fHeaderSize = headerSize;
  fUserList = std::move(users);
  fGroupList = std::move(groups);
  fAssgnList = std::move(assignments);
  fAssRightList = std::move(assignedRights);
  fRightsIndex.reset();  // a reloaded file starts with a fresh index
  return true;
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
