#include "update/rtf_text.h"

#include <QString>

#include <array>
#include <cctype>
#include <vector>

#include "base/codepage.h"

namespace update {

namespace {

// Groups whose content is no text of the notice.
constexpr std::array<std::string_view, 20> kHiddenDestinations = {
    "fonttbl",   "colortbl", "stylesheet",   "info",       "pict",
    "header",    "footer",   "object",       "themedata",  "datastore",
    "generator", "rsidtbl",  "latentstyles", "listtable",  "filetbl",
    "xmlnstbl",  "mmathPr",  "revtbl",       "nonshppict", "listoverridetable",
};

struct GroupState {
  bool hidden = false;
  int unicodeSkip = 1;  // \ucN: fallback characters after each \u
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : fIn(rtf) {}

  std::string Text() {
    // The base group is never popped (the '}' branch keeps at least one), so an extra '}' cannot
    // empty the stack.
    fGroups.push_back({});
    while (fPos < fIn.size()) {
      const char c = fIn[fPos++];
      if (c == '{') {
        fGroups.push_back(fGroups.back());
      } else if (c == '}') {
        if (fGroups.size() > 1) fGroups.pop_back();
      } else if (c == '\\') {
        ControlSymbolOrWord();
      } else if (c != '\r' && c != '\n') {
        // Line breaks in the RTF source are not text; only \par, \line and the like make lines.
        Emit(std::string(1, c));
      }
    }
    return fOut;
  }

 private:
  GroupState& Group() { return fGroups.back(); }

  void Emit(const std::string& cp1252) {
    if (fPendingSkip > 0) {
      --fPendingSkip;
      return;
    }
    if (!Group().hidden) fOut += base::Cp1252ToUtf8(cp1252);
  }
  void EmitUtf8(const std::string& utf8) {
    if (!Group().hidden) fOut += utf8;
  }

  void ControlSymbolOrWord() {
    if (fPos >= fIn.size()) return;
    const char c = fIn[fPos];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      ControlWord();
      return;
    }
    ++fPos;
    switch (c) {
      case '\'':
        HexByte();
        break;
      case '*':
        // \* marks an ignorable destination: the rest of the current group is hidden.
        Group().hidden = true;
        break;
      case '~':
        Emit("\xA0");
        break;
      case '_':
        Emit("-");
        break;
      case '\r':
      case '\n':
        EmitUtf8("\n");
        break;
      // The optional hyphen \- gives no output.
      case '-':
        break;
      default:
        Emit(std::string(1, c));
    }
  }

  void HexByte() {
    // A \' cut off at the end of the input is ignored.
    if (fPos + 2 > fIn.size()) return;
    const std::string digits(fIn.substr(fPos, 2));
    fPos += 2;
    // When the two characters are not hex digits, they are consumed and dropped.
    if (!std::isxdigit(static_cast<unsigned char>(digits[0])) || !std::isxdigit(static_cast<unsigned char>(digits[1])))
      return;
    Emit(std::string(1, static_cast<char>(std::stoi(digits, nullptr, 16))));
  }

  void ControlWord() {
    const std::size_t start = fPos;
    while (fPos < fIn.size() && std::isalpha(static_cast<unsigned char>(fIn[fPos]))) ++fPos;
    const std::string_view word = fIn.substr(start, fPos - start);
    bool hasNumber = false;
    long number = 0;
    bool negative = false;
    if (fPos < fIn.size() && fIn[fPos] == '-') {
      negative = true;
      ++fPos;
    }
    // Parameters are at most 10 digits; more is damage, and is cut off.
    for (int digits = 0; fPos < fIn.size() && std::isdigit(static_cast<unsigned char>(fIn[fPos])); ++fPos, ++digits)
      if (digits < 10) {
        number = number * 10 + (fIn[fPos] - '0');
        hasNumber = true;
      }
    if (negative) number = -number;
    // One space after a control word only delimits it, so it is consumed and never emitted.
    if (fPos < fIn.size() && fIn[fPos] == ' ') ++fPos;
    Apply(word, hasNumber, number);
  }

  void Apply(std::string_view word, bool hasNumber, long number) {
    for (std::string_view hidden : kHiddenDestinations)
      if (word == hidden) Group().hidden = true;
    if (word == "par" || word == "line" || word == "sect" || word == "page") {
      EmitUtf8("\n");
    } else if (word == "tab") {
      EmitUtf8("\t");
    } else if (word == "uc" && hasNumber) {
      Group().unicodeSkip = static_cast<int>(std::max(0L, std::min(number, 8L)));
    } else if (word == "u" && hasNumber) {
      const auto unit = static_cast<char16_t>(number < 0 ? number + 65536 : number);
      EmitUtf8(QString(QChar(unit)).toStdString());
      fPendingSkip = Group().unicodeSkip;
    } else if (word == "emdash") {
      EmitUtf8("—");
    } else if (word == "endash") {
      EmitUtf8("–");
    } else if (word == "bullet") {
      EmitUtf8("•");
    } else if (word == "lquote" || word == "rquote") {
      EmitUtf8("'");
    } else if (word == "ldblquote" || word == "rdblquote") {
      EmitUtf8("\"");
    }
  }

  std::string_view fIn;
  std::size_t fPos = 0;
  std::vector<GroupState> fGroups;
  int fPendingSkip = 0;
  std::string fOut;
};

// Trailing whitespace of any kind is removed, but at the start only newlines and spaces, so a
// leading tab stays.
std::string TrimmedLines(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && (text[first] == '\n' || text[first] == ' ')) ++first;
  return text.substr(first);
}

}  // namespace

std::string RtfToPlainText(std::string_view rtf) {
  // Input that does not start with "{\rtf" is converted whole and not trimmed.
  if (rtf.substr(0, 5) != "{\\rtf") return base::Cp1252ToUtf8(rtf);
  return TrimmedLines(RtfReader(rtf).Text());
}

}  // namespace update
