/*
 * Maps module numbers 1..9 to their letters and back, and edits module strings in which position k
 * holds module k's letter or a blank. The caption tables are indexed by module number, with slot 0
 * empty. General right captions are indexed by right number minus FirstGeneralRight. Stream output
 * writes the nine stored positions exactly as they stand.
 */
#include "rights/modules.h"

#include <ostream>

namespace rights {

const std::array<std::string_view, ModuleCount + 1> ModuleShortCaptions = {"",    "LED", "OIT", "BIL", "BUD",
                                                                           "AST", "FIG", "LSE", "FLG", "DOC"};

const std::array<std::string_view, ModuleCount + 1> ModuleCaptions = {
    "",        "LedgerPro",      "Open items", "Invoicing", "Budget", "Asset register",
    "Figures", "Land and lease", "Field log",  "Documents"};

const std::array<std::string_view, LastGeneralRight - FirstGeneralRight + 1> GeneralRightCaptions = {
    "Mandant anlegen", "Mandant bearbeiten",    "Mandant löschen", "Update LedgerPro",
    "Update Billing",  "Update Asset register", "Update Farmline"};

// Nine blanks, so every position check by index finds room and reports no module.
TModulesStr EmptyModulesStr() { return TModulesStr(ModuleCount, ' '); }

// A copy of ModuleLetters, so each position already holds its own letter.
TModulesStr AllModulesStr() { return TModulesStr(ModuleLetters); }

std::ostream& operator<<(std::ostream& out, const TStoredModules& modules) { return out << modules.view(); }

char ModuleLetter(int module) {
  // Zero and anything above nine give the blank an empty position holds; for example,
  // ModuleLetter(10) returns ' '.
  if (module < 1 || module > ModuleCount) return ' ';
  return ModuleLetters[static_cast<std::size_t>(module - 1)];
}

int ModuleOfLetter(char letter) {
  const auto pos = ModuleLetters.find(letter);
  // The 0-based position becomes the module number; for example, 'B' at position 2 yields 3. A
  // blank is not among the letters, so it yields 0.
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

bool ModuleInStr(char letter, const TModulesStr& s) {
  // Only the first nine characters count, and a shorter string holds no module even if the letter
  // occurs in it.
  if (s.size() < static_cast<std::size_t>(ModuleCount)) return false;
  return s.substr(0, ModuleCount).find(letter) != std::string::npos;
}

void SetModuleLetter(char letter, TModulesStr& s, bool remove) {
  const int module = ModuleOfLetter(letter);
  if (module == 0) return;
  // A short or empty string is padded with blanks first, so the write below stays in range; a
  // longer string keeps its extra characters.
  if (s.size() < static_cast<std::size_t>(ModuleCount)) s.resize(ModuleCount, ' ');
  s[static_cast<std::size_t>(module - 1)] = remove ? ' ' : letter;
}

std::string_view GeneralRightCaption(int id) {
  // For example, id 103 reads index 2; ids outside 101..107 give an empty view.
  if (id < FirstGeneralRight || id > LastGeneralRight) return {};
  return GeneralRightCaptions[static_cast<std::size_t>(id - FirstGeneralRight)];
}

}  // namespace rights
