#pragma once
// gzip through zlib, for the kept versions of the rights file. A library of its
// own (base_gzip), since the query library is built where no zlib is at hand.
#include <cstdint>
#include <span>
#include <vector>

namespace base {

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data);

// EStoreError (kind History) when the data is no sound gzip stream or unpacks
// to more than maxBytes.
std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> data, std::uint64_t maxBytes);

}  // namespace base
