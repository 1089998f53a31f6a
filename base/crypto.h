#pragma once
// Hashes, key derivation and random bytes from the system's crypto library:
// OpenSSL's libcrypto on Linux, CNG (bcrypt.dll) on Windows, so the Windows
// DLL keeps importing system DLLs only. Failures throw EStoreError (kind Crypto).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace base {

using TSha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 over data that arrives in pieces (a file read piece by piece).
class TSha256 {
 public:
  TSha256();
  ~TSha256();
  TSha256(const TSha256&) = delete;
  TSha256& operator=(const TSha256&) = delete;

  void Update(std::span<const std::uint8_t> data);
  // Ends the hash; the object must not be updated afterwards.
  TSha256Digest Finish();

 private:
  struct TState;
  std::unique_ptr<TState> fState;
};

TSha256Digest Sha256Of(std::span<const std::uint8_t> data);

// Lower-case hex, two digits a byte.
std::string HexText(std::span<const std::uint8_t> bytes);

// PBKDF2 with HMAC-SHA256; fills all of `key`.
void Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
                      std::span<std::uint8_t> key);

// Bytes from the system's cryptographic random source.
void RandomBytes(std::span<std::uint8_t> bytes);

// Compares without an early exit, so the time does not tell where two secrets differ.
bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace base
