// crypto.h over CNG (bcrypt.dll) on Windows.
#ifdef _WIN32

#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <climits>

#include "base/crypto.h"
#include "base/errors.h"

namespace base {

namespace {

// Every failure in this file throws the same error kind with a short German cause.
[[noreturn]] void Fail(const char* what) {
  throw EStoreError(TErrorKind::Crypto, std::string("Kryptografiefehler: ") + what);
}

// NTSTATUS values from zero upward mean success; negative ones are errors.
bool Succeeded(NTSTATUS status) { return status >= 0; }

// An algorithm provider, closed when it goes out of scope.
class TProvider {
 public:
  // Throws if the provider cannot be opened, so a constructed object always has a usable handle.
  TProvider(LPCWSTR algorithm, ULONG flags) {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&fHandle, algorithm, nullptr, flags)))
      Fail("Algorithmus nicht verfügbar");
  }
  ~TProvider() { BCryptCloseAlgorithmProvider(fHandle, 0); }
  TProvider(const TProvider&) = delete;
  TProvider& operator=(const TProvider&) = delete;
  BCRYPT_ALG_HANDLE Handle() const { return fHandle; }

 private:
  BCRYPT_ALG_HANDLE fHandle = nullptr;
};

// Sizes that do not fit a ULONG are refused rather than truncated.
ULONG CheckedLength(std::size_t size) {
  if (size > ULONG_MAX) Fail("Datenlänge");
  return static_cast<ULONG>(size);
}

}  // namespace

// The provider is declared first, so the hash is destroyed in the destructor body before the
// provider closes.
struct TSha256::TState {
  TProvider provider{BCRYPT_SHA256_ALGORITHM, 0};
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~TState() {
    if (hash != nullptr) BCryptDestroyHash(hash);
  }
};

// Constructing TState opens the provider; if creating the hash fails, the throw frees TState,
// whose null hash is skipped.
TSha256::TSha256() : fState(std::make_unique<TState>()) {
  if (!Succeeded(BCryptCreateHash(fState->provider.Handle(), &fState->hash, nullptr, 0, nullptr, 0, 0)))
    Fail("SHA-256 nicht verfügbar");
}

TSha256::~TSha256() = default;

void TSha256::Update(std::span<const std::uint8_t> data) {
  // BCryptHashData takes at most ULONG bytes a call.
  while (!data.empty()) {
    // Hashes in pieces of at most ULONG_MAX bytes; empty data makes no call. The const_cast only
    // adapts to the API's non-const pointer type.
    std::size_t piece = data.size() < ULONG_MAX ? data.size() : ULONG_MAX;
    if (!Succeeded(BCryptHashData(fState->hash, const_cast<PUCHAR>(data.data()), static_cast<ULONG>(piece), 0)))
      Fail("SHA-256");
    data = data.subspan(piece);
  }
}

TSha256Digest TSha256::Finish() {
  TSha256Digest digest{};
  // Writes all 32 digest bytes.
  if (!Succeeded(BCryptFinishHash(fState->hash, digest.data(), static_cast<ULONG>(digest.size()), 0))) Fail("SHA-256");
  return digest;
}

void Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
                      std::span<std::uint8_t> key) {
  // Zero iterations are refused here, as in the OpenSSL build.
  if (iterations == 0) Fail("PBKDF2-Parameter");
  // The HMAC flag makes the SHA-256 provider usable as the PRF that BCryptDeriveKeyPBKDF2 needs.
  TProvider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  auto* password_bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  if (!Succeeded(BCryptDeriveKeyPBKDF2(hmac.Handle(), password_bytes, CheckedLength(password.size()),
                                       const_cast<PUCHAR>(salt.data()), CheckedLength(salt.size()), iterations,
                                       key.data(), CheckedLength(key.size()), 0)))
    Fail("PBKDF2");
}

void RandomBytes(std::span<std::uint8_t> bytes) {
  // With a null algorithm handle and this flag, the system's preferred generator is used.
  if (!Succeeded(BCryptGenRandom(nullptr, bytes.data(), CheckedLength(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    Fail("Zufallszahlen");
}

}  // namespace base

#endif
