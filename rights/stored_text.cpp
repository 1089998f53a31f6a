#include "rights/stored_text.h"

#include "base/codepage.h"

namespace rights {

std::optional<std::string> StoredTextProblem(std::string_view field, std::string_view utf8) {
  // Named only for a text that does not fit: an import checks millions that do.
  auto named = [field] { return "„" + std::string(field) + "“"; };
  if (const auto character = base::FirstCharacterOutsideCp1252(utf8))
    return named() + " enthält das Zeichen „" + *character + "“, das die Rechtedatei nicht speichern kann.";
  if (base::Utf8Length(utf8) > MaxStoredTextChars)
    return named() + " ist länger als " + std::to_string(MaxStoredTextChars) + " Zeichen.";
  return std::nullopt;
}

}  // namespace rights
