#pragma once
// An update installer's detached signature: the 64-byte Ed25519 signature over
// the whole file, kept beside it as "<installer>.sig". The installer is mapped
// whole for the check, so it may be at most MaxSignedInstallerSize() bytes.
#include <cstdint>
#include <string>

#include "update/trusted_keys.h"

namespace update {

enum class TSignatureState { ssValid, ssMissing, ssInvalid };

struct TSignatureCheck {
  TSignatureState State = TSignatureState::ssMissing;
  std::string Reason;     // why it is not valid (German)
  std::string KeySource;  // the trusted key that verified it
};

inline constexpr const char* kSignatureSuffix = ".sig";
inline constexpr std::size_t kSignatureSize = 64;

// 16 GiB in a 64-bit build, 1 GiB in a 32-bit one (address space for the map).
std::uint64_t MaxSignedInstallerSize();

// The installer file against signature bytes, with each trusted key in turn.
TSignatureCheck CheckInstallerSignature(const std::string& installerFile, const std::string& signature,
                                        const TTrustedKeys& keys);
// The installer against its "<installer>.sig": missing without that file.
TSignatureCheck CheckSignedInstaller(const std::string& installerFile, const TTrustedKeys& keys);

// "valid", "missing", "invalid"
const char* SignatureStateName(TSignatureState state);
// "Die Signatur des Update-Programms „<installer>“ ist ungültig. Das Update wird nicht gestartet."
std::string SignatureRefusedText(const std::string& installer);

}  // namespace update
