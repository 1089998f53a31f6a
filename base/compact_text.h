#pragma once
// A text held in one pointer. Most names in a large rights file are empty, and
// an empty CompactText owns nothing, so a record's name costs 8 bytes instead
// of a std::string's 32.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace base {

class CompactText {
 public:
  CompactText() noexcept = default;
  CompactText(std::string_view text) { Assign(text); }
  CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
  CompactText(const char* text) : CompactText(std::string_view(text)) {}
  CompactText(const CompactText& other) : CompactText(other.view()) {}
  CompactText(CompactText&& other) noexcept : fBlock(std::exchange(other.fBlock, nullptr)) {}
  ~CompactText() { delete[] fBlock; }

  // Assign makes the new block before it frees the old one, so a text assigned to itself stays.
  CompactText& operator=(const CompactText& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    return *this = other.view();
  }
  CompactText& operator=(CompactText&& other) noexcept {
    std::swap(fBlock, other.fBlock);
    return *this;
  }
  CompactText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
  CompactText& operator=(const char* text) { return *this = std::string_view(text); }

  bool empty() const noexcept { return fBlock == nullptr; }
  std::size_t size() const noexcept { return empty() ? 0 : StoredSize(); }
  const char* data() const noexcept { return c_str(); }
  const char* c_str() const noexcept { return empty() ? "" : fBlock + kSizeBytes; }
  std::string_view view() const noexcept { return {c_str(), size()}; }
  std::string str() const { return std::string(view()); }
  void clear() noexcept { *this = CompactText(); }

  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }

  friend bool operator==(const CompactText& a, const CompactText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const CompactText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactText& a, const std::string& b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactText& a, const char* b) noexcept { return a.view() == b; }
  friend std::string operator+(const CompactText& a, std::string_view b) { return a.str().append(b); }
  friend std::string operator+(std::string_view a, const CompactText& b) { return std::string(a).append(b.view()); }

 private:
  // The block: the length (32 bits), the characters, a closing zero.
  static constexpr std::size_t kSizeBytes = sizeof(std::uint32_t);

  std::size_t StoredSize() const noexcept;
  void Assign(std::string_view text);

  char* fBlock = nullptr;
};

std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace base
