#include "base/byte_stream.h"

namespace base {

void ByteWriter::Grow(std::size_t needed) { fData.resize(std::max(fData.size() * 2, needed)); }

}  // namespace base
