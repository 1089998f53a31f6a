// The registry itself.
#ifdef _WIN32

#include <windows.h>

#include "platform/registry_backend.h"
#include "platform/win_text.h"

namespace platform {

// Returns an empty path, and SetRegistryFolder below ignores its arguments: this backend keeps
// values in the system registry under a root key, with no file of its own.
std::filesystem::path RegistryFile(RegistryRoot) { return {}; }

void SetRegistryFolder(RegistryRoot, const std::filesystem::path&) {}

namespace detail {

namespace {

// Joins the parts with backslashes, each widened from UTF-8, so {"A", "B"} gives L"A\\B" and an
// empty path gives an empty name.
std::wstring JoinPath(const KeyPath& path) {
  std::wstring joined;
  for (const auto& part : path) {
    if (!joined.empty()) joined += L'\\';
    joined += Widen(part);
  }
  return joined;
}

// Holds at most one open key in fKey under the root chosen at construction; KeyNames, ValueNames,
// Read, Write and Delete all act on fKey, so a successful Open must come first.
class WinBackend final : public RegistryBackend {
 public:
  explicit WinBackend(RegistryRoot root)
      : fRoot(root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE) {}
  ~WinBackend() override { Close(); }

  bool Open(const KeyPath& path, bool create, bool writable) override {
    // Any key already open is closed first, so after a failed Open no key is open.
    Close();
    const REGSAM access = writable ? KEY_READ | KEY_WRITE : KEY_READ;
    const std::wstring name = JoinPath(path);
    LONG result;
    if (create)
      result =
          RegCreateKeyExW(fRoot, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &fKey, nullptr);
    else
      result = RegOpenKeyExW(fRoot, name.c_str(), 0, access, &fKey);
    // Clears the handle on failure, so the result and later calls see no key.
    if (result != ERROR_SUCCESS) fKey = nullptr;
    return fKey != nullptr;
  }

  void Close() override {
    if (fKey) RegCloseKey(fKey);
    fKey = nullptr;
  }

  // Uses a local handle, so checking a key leaves the open key in fKey untouched.
  bool KeyExists(const KeyPath& path) override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(fRoot, JoinPath(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  bool DeleteKey(const KeyPath& path) override {
    // With a subkey name this removes the key itself too.
    return RegDeleteTreeW(fRoot, JoinPath(path).c_str()) == ERROR_SUCCESS;
  }

  std::vector<std::string> KeyNames() override {
    std::vector<std::string> names;
    wchar_t name[256];
    // Enumerates by index until the call fails, which ends the list. The size is reset on each
    // pass because the call overwrites it with the name's length without the zero.
    for (DWORD i = 0;; ++i) {
      DWORD size = 256;
      if (RegEnumKeyExW(fKey, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.push_back(Narrow(std::wstring(name, size)));
    }
    return names;
  }

  std::vector<std::string> ValueNames() override {
    std::vector<std::string> names;
    // The buffer allows 16383 characters plus the zero, which is the registry's limit for a value
    // name.
    wchar_t name[16384];
    for (DWORD i = 0;; ++i) {
      DWORD size = 16384;
      if (RegEnumValueW(fKey, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.push_back(Narrow(std::wstring(name, size)));
    }
    return names;
  }

  std::optional<RegistryValue> Read(const std::string& name) override {
    const std::wstring wideName = Widen(name);
    DWORD type = 0;
    DWORD size = 0;
    // The first query only learns the type and byte size. The second reads the data, and resize
    // keeps just the bytes it reported.
    if (RegQueryValueExW(fKey, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExW(fKey, wideName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      return std::nullopt;
    data.resize(size);
    switch (type) {
      case REG_SZ:
      case REG_EXPAND_SZ: {
        // Reads the bytes as UTF-16 and strips any trailing zeros stored with the string; an odd
        // byte count drops the last byte.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return Narrow(text);
      }
      case REG_DWORD:
        if (data.size() != 4) return std::nullopt;
        // Assembles the value little-endian, so bytes 01 00 00 80 give 0x80000001, which reads as
        // -2147483647.
        return static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                         static_cast<std::uint32_t>(data[3]) << 24);
      case REG_BINARY:
        return data;
      // Other types, such as REG_MULTI_SZ or REG_QWORD, read as absent.
      default:
        return std::nullopt;
    }
  }

  bool Write(const std::string& name, const RegistryValue& value) override {
    const std::wstring wideName = Widen(name);
    LONG result;
    if (const auto* text = std::get_if<std::string>(&value)) {
      const std::wstring wide = Widen(*text);
      // The size includes the terminating zero, so "ab" is written as 6 bytes.
      result = RegSetValueExW(fKey, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                              static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      // Stores the 32-bit pattern, so -1 becomes 0xFFFFFFFF, and Read turns it back into -1.
      const DWORD dword = static_cast<DWORD>(*integer);
      result =
          RegSetValueExW(fKey, wideName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
    } else {
      const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
      result = RegSetValueExW(fKey, wideName.c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    return result == ERROR_SUCCESS;
  }

  bool Delete(const std::string& name) override { return RegDeleteValueW(fKey, Widen(name).c_str()) == ERROR_SUCCESS; }

 private:
  // HKEY_CURRENT_USER for CurrentUser and HKEY_LOCAL_MACHINE for any other root; it is a
  // predefined handle and is never closed.
  HKEY fRoot;
  HKEY fKey = nullptr;
};

}  // namespace

std::unique_ptr<RegistryBackend> MakeRegistryBackend(RegistryRoot root) { return std::make_unique<WinBackend>(root); }

}  // namespace detail
}  // namespace platform

#endif  // _WIN32
