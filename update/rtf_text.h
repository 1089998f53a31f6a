#pragma once
// The text of a rich-text (RTF) notice, for the log: Qt shows no RTF, so the
// notice is reduced to its paragraphs. Formatting, pictures, font and colour
// tables and other hidden groups are dropped.
#include <string>
#include <string_view>

namespace update {

// rtf: the file's bytes (Windows-1252 for \'xx escapes). The result is UTF-8,
// paragraphs ended by "\n". A text that is no RTF is taken as plain Windows-1252 text.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace update
