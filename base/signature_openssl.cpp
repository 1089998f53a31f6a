// signature.h over OpenSSL's libcrypto.
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <climits>
#include <memory>

#include "base/signature.h"

namespace base {

namespace {

// Ed25519 signatures have this fixed length; VerifyEd25519 checks it before any key is parsed.
constexpr std::size_t kEd25519SignatureSize = 64;

struct TKeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;

// Null for every failure, including a readable key of another algorithm, so only Ed25519 keys
// pass.
TKey ReadEd25519Key(std::string_view pem) {
  // BIO_new_mem_buf takes an int length, so larger input is refused rather than cut short.
  if (pem.size() > INT_MAX) return nullptr;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return nullptr;
  // The BIO reads straight from pem's memory, which outlives it within this function.
  TKey key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

}  // namespace

bool IsEd25519PublicKey(std::string_view pem) { return ReadEd25519Key(pem) != nullptr; }

bool VerifyEd25519(std::string_view public_key_pem, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature) {
  if (signature.size() != kEd25519SignatureSize) return false;
  TKey key = ReadEd25519Key(public_key_pem);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, TContextFree> context(EVP_MD_CTX_new());
  // Ed25519 verifies in one pass with no separate digest, hence the null digest type.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only 1 means a valid signature; 0 and negative results both give false.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

}  // namespace base
