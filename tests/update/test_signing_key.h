#pragma once
// Signing keys for the tests, made at run time with libcrypto (none is stored),
// and one trusted through QXR_UPDATE_KEYS for the life of the object.
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"
#include "update/trusted_keys.h"

class TestSigningKey {
 public:
  TestSigningKey() : fKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!fKey) throw std::runtime_error("no Ed25519 key");
  }
  ~TestSigningKey() { EVP_PKEY_free(fKey); }
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  std::string PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, fKey);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
  }
  // The detached 64-byte signature over the whole message.
  std::string Sign(const std::string& message) const {
    std::string signature(64, '\0');
    std::size_t size = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool signed_ = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, fKey) == 1 &&
                         EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                                        reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!signed_ || size != 64) throw std::runtime_error("not signed");
    return signature;
  }

 private:
  EVP_PKEY* fKey;
};

// A key whose public half lies in the folder QXR_UPDATE_KEYS names, as "test.pub".
class TrustedTestKey {
 public:
  TrustedTestKey() {
    std::ofstream(fFolder.File("test.pub")) << fKey.PublicPem();
    setenv(update::kUpdateKeysVariable, fFolder.Path().c_str(), 1);
  }
  ~TrustedTestKey() { unsetenv(update::kUpdateKeysVariable); }
  TrustedTestKey(const TrustedTestKey&) = delete;
  TrustedTestKey& operator=(const TrustedTestKey&) = delete;

  const TestSigningKey& Key() const { return fKey; }
  const TempDir& Folder() const { return fFolder; }

 private:
  TestSigningKey fKey;
  TempDir fFolder;
};
