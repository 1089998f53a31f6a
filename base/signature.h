#pragma once
// Ed25519 signatures from the system's crypto library (OpenSSL's libcrypto).
// Built where that library is at hand: not in the Windows DLL, which needs none.
#include <cstdint>
#include <span>
#include <string_view>

namespace base {

// True when `pem` holds an Ed25519 public key (PEM, SubjectPublicKeyInfo).
bool IsEd25519PublicKey(std::string_view pem);

// True when `signature` (64 bytes) is the key's Ed25519 signature over the whole
// message. A key that cannot be read, or a signature of another length, is false.
bool VerifyEd25519(std::string_view public_key_pem, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature);

}  // namespace base
