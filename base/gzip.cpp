/*
 * Packs and unpacks whole byte buffers as gzip through zlib in memory. Compression does everything
 * in one deflate call into a buffer sized by deflateBound. Decompression inflates in 64 KiB steps
 * into a growing vector and stops at the end of the stream, at an error, or once the output would
 * pass maxBytes. Every failure raises EStoreError of the History kind after the zlib stream is
 * freed.
 */
#include "base/gzip.h"

#include <zlib.h>

#include <limits>
#include <string>

#include "base/errors.h"

namespace base {

namespace {

[[noreturn]] void GzipFailure(const std::string& what) {
  throw EStoreError(TErrorKind::History, "gzip-Daten fehlerhaft: " + what);
}

// Window bits 15 + 16: a gzip wrapper instead of zlib's own.
constexpr int kGzipWindow = 15 + 16;

void CheckSize(std::size_t size) {
  // zlib counts in 32 bits; the files kept are far smaller.
  if (size > std::numeric_limits<uInt>::max() / 2) GzipFailure("zu groß");
}

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data) {
  CheckSize(data.size());
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    GzipFailure("deflateInit2");
  // deflateBound plus 32 spare bytes holds the whole output, so one call with Z_FINISH must reach
  // Z_STREAM_END.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  // Resized to what was written before deflateEnd frees the stream, so the vector no longer holds
  // the unused bound.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) GzipFailure("deflate");
  return out;
}

std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> data, std::uint64_t maxBytes) {
  CheckSize(data.size());
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) GzipFailure("inflateInit2");
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[1 << 16];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t got = sizeof buffer - stream.avail_out;
    // The limit is checked before appending, so the output never exceeds maxBytes; Z_MEM_ERROR is
    // reused here as the marker for too large.
    if (out.size() + got > maxBytes)
      result = Z_MEM_ERROR;
    else
      out.insert(out.end(), buffer, buffer + got);
    // No progress with input left over or missing: a cut stream.
    if (result == Z_OK && got == 0 && stream.avail_in == 0) result = Z_BUF_ERROR;
  }
  // The stream is freed before any failure is raised, so zlib's memory is released on every path.
  inflateEnd(&stream);
  if (result == Z_MEM_ERROR) GzipFailure("entpackt größer als erlaubt");
  if (result != Z_STREAM_END) GzipFailure("beschädigt oder abgeschnitten");
  return out;
}

}  // namespace base
