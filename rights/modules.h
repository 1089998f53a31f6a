#pragma once
// The nine suite modules, their letters and captions, module strings and the
// general client rights.
#include <algorithm>
#include <array>
#include <iosfwd>
#include <cstdint>
#include <string>
#include <string_view>

namespace rights {

enum class TRightsPrgModules : std::uint8_t {
  moNothing = 0,
  moLedger,
  moOpenItems,
  moBilling,
  moBudget,
  moAssets,
  moFigures,
  moLease,
  moFLG,
};

constexpr int ModuleCount = 9;

// Letter of module k at position k (1-based).
constexpr std::string_view ModuleLetters = "KIBUTYVWC";

// Indexed 1..9; index 0 is empty.
extern const std::array<std::string_view, ModuleCount + 1> ModuleShortCaptions;
extern const std::array<std::string_view, ModuleCount + 1> ModuleCaptions;

// A set of modules by position: position k holds the letter of module k or a blank.
using TModulesStr = std::string;

TModulesStr EmptyModulesStr();
TModulesStr AllModulesStr();

// The nine module positions a stored right holds, as the file stores them:
// always nine characters, a shorter string padded with blanks, a longer one cut.
class TStoredModules {
 public:
  TStoredModules() noexcept { fChars.fill(' '); }
  TStoredModules(std::string_view modules) noexcept { Assign(modules); }
  TStoredModules(const TModulesStr& modules) noexcept : TStoredModules(std::string_view(modules)) {}
  TStoredModules(const char* modules) noexcept : TStoredModules(std::string_view(modules)) {}

  static constexpr std::size_t size() noexcept { return ModuleCount; }
  char& operator[](std::size_t i) noexcept { return fChars[i]; }
  char operator[](std::size_t i) const noexcept { return fChars[i]; }
  std::string_view view() const noexcept { return {fChars.data(), fChars.size()}; }
  TModulesStr str() const { return TModulesStr(view()); }
  operator TModulesStr() const { return str(); }

  // Positions from stored bytes, the rest blank (older layouts stored fewer).
  void Assign(std::string_view modules) noexcept {
    fChars.fill(' ');
    modules.copy(fChars.data(), std::min(modules.size(), fChars.size()));
  }

  friend bool operator==(const TStoredModules& a, const TStoredModules& b) noexcept = default;
  friend bool operator==(const TStoredModules& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const TStoredModules& a, const TModulesStr& b) noexcept { return a.view() == b; }
  friend bool operator==(const TStoredModules& a, const char* b) noexcept { return a.view() == b; }

 private:
  std::array<char, ModuleCount> fChars{};
};

std::ostream& operator<<(std::ostream& out, const TStoredModules& modules);

// Letter of module k (1..9), or a blank outside that range.
char ModuleLetter(int module);

// Module number 1..9 of a letter, or 0 when it is no module letter.
int ModuleOfLetter(char letter);

// True when S has at least nine characters and the letter stands in one of them.
bool ModuleInStr(char letter, const TModulesStr& s);

// Puts the letter at its module position (or a blank there when remove is true);
// a character that is no module letter changes nothing.
void SetModuleLetter(char letter, TModulesStr& s, bool remove);

// General client rights: numbers 101..107, stored for client 0.
constexpr int FirstGeneralRight = 101;
constexpr int LastGeneralRight = 107;
extern const std::array<std::string_view, LastGeneralRight - FirstGeneralRight + 1> GeneralRightCaptions;

// Caption of general client right id, empty outside 101..107.
std::string_view GeneralRightCaption(int id);

}  // namespace rights
