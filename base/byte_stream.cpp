/*
 * Refills a source-backed reader's window, carrying its unread part over, and grows a writer's
 * buffer to at least double its size.
 */
#include "base/byte_stream.h"

namespace base {

bool ByteReader::Fill(std::size_t n) {
  if (fSource == nullptr || n > Remaining()) return false;
  fBefore += fPos;
  fData = fSource->Next(fData.subspan(fPos), n);
  fPos = 0;
  fBeyond = fSource->Pending();
  return fData.size() >= n;
}

void ByteWriter::Grow(std::size_t needed) { fData.resize(std::max(fData.size() * 2, needed)); }

}  // namespace base
