// crypto.h over OpenSSL's libcrypto (every build but the Windows one).
#ifndef _WIN32

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "base/crypto.h"
#include "base/errors.h"

namespace base {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw EStoreError(TErrorKind::Crypto, std::string("Kryptografiefehler: ") + what);
}

}  // namespace

// The context is freed with TState, including when the constructor throws after allocating it.
struct TSha256::TState {
  EVP_MD_CTX* context = nullptr;
  ~TState() { EVP_MD_CTX_free(context); }
};

TSha256::TSha256() : fState(std::make_unique<TState>()) {
  fState->context = EVP_MD_CTX_new();
  // Allocation failure and init failure both throw.
  if (fState->context == nullptr || EVP_DigestInit_ex(fState->context, EVP_sha256(), nullptr) != 1)
    Fail("SHA-256 nicht verfügbar");
}

TSha256::~TSha256() = default;

void TSha256::Update(std::span<const std::uint8_t> data) {
  // EVP_DigestUpdate takes a size_t length, so no splitting into pieces is needed.
  if (EVP_DigestUpdate(fState->context, data.data(), data.size()) != 1) Fail("SHA-256");
}

TSha256Digest TSha256::Finish() {
  TSha256Digest digest{};
  unsigned int length = 0;
  // Also fails if the reported length is not the 32 bytes of the digest.
  if (EVP_DigestFinal_ex(fState->context, digest.data(), &length) != 1 || length != digest.size()) Fail("SHA-256");
  return digest;
}

void Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
                      std::span<std::uint8_t> key) {
  // OpenSSL takes int lengths and an int count, so larger values are refused rather than
  // truncated; zero iterations are refused too.
  if (password.size() > INT_MAX || salt.size() > INT_MAX || key.size() > INT_MAX || iterations == 0 ||
      iterations > INT_MAX)
    Fail("PBKDF2-Parameter");
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
    Fail("PBKDF2");
}

void RandomBytes(std::span<std::uint8_t> bytes) {
  // Same int limit on the length; a generator failure throws.
  if (bytes.size() > INT_MAX || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) Fail("Zufallszahlen");
}

}  // namespace base

#endif
