#pragma once
// The keys an update installer's signature may come from: the maker's key,
// built in, then keys that only the machine's administrator can add. Each is
// an Ed25519 public key in PEM (SubjectPublicKeyInfo).
#include <string>
#include <vector>

namespace update {

struct TTrustedKey {
  std::string Source;  // "eingebaut", the key file, or the registry value
  std::string Pem;
};

struct TTrustedKeys {
  std::vector<TTrustedKey> Keys;
  std::vector<std::string> Problems;  // sources that gave no usable key, and why
};

// A folder of further keys (tests, try-outs).
inline constexpr const char* kUpdateKeysVariable = "QXR_UPDATE_KEYS";
// Linux: the machine's further keys, "*.pub".
inline constexpr const char* kSystemKeysFolder = "/etc/qvrights/update-keys";
// Windows: a value below the suite's key in HKLM holding one or more keys.
inline constexpr const char* kKeysRegistryValue = "UpdateKeys";

// The built-in key, then QXR_UPDATE_KEYS's folder, then the system's keys
// (the folder on Linux, the registry value on Windows). Read anew on each call.
TTrustedKeys TrustedKeys();

// The maker's key.
const char* BuiltInUpdateKey();
// Each "*.pub" in the folder, in name order; a missing folder adds nothing.
void AddKeysFromFolder(const std::string& folder, TTrustedKeys& keys);
// HKLM, the suite's key, value UpdateKeys.
void AddKeysFromRegistry(TTrustedKeys& keys);
// Each PEM public key block of the text; a text without one, or a block that is
// no Ed25519 key, is a problem of that source.
void AddKeysFromText(const std::string& text, const std::string& source, TTrustedKeys& keys);

}  // namespace update
