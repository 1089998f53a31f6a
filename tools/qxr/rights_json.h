#pragma once
// The JSON form of a whole rights file, as `qxr export` writes it and
// `qxr import` reads it. Keys are snake_case and stable (docs/qxr.md).
#include <QJsonValue>
#include <optional>
#include <string>

#include "rights/rechte_datei.h"
#include "tools/qxr/json_stream.h"

namespace qxr {

inline constexpr const char* kRightsFileFormat = "qxr-rights-file";
inline constexpr int kRightsFileFormatVersion = 1;

// A time stamp that JSON cannot hold as a number (NaN, infinity) as its eight
// bytes in 16 hex digits, so it survives an export and import; nothing for a number.
std::optional<std::string> TimeStampHex(base::TDateTime value);
QJsonValue TimeStampToJson(base::TDateTime value);

// Module positions as a string of nine characters U+0000..U+00FF, one per
// stored byte: a damaged file may hold any byte there, and JSON escapes the
// control characters.
std::string ModulesText(const rights::TModulesStr& modules);
QJsonValue ModulesToJson(const rights::TModulesStr& modules);

// The one place a user's keys are listed, for `users --json` and `export`.
void WriteUserJson(JsonStreamWriter& out, const rights::TFIUser& user, bool withPassword);

// Header, users (passwords only with withPasswords), groups, assignments and
// assigned rights, every record with every field in list order, written one
// record at a time.
void WriteRightsFileJson(const rights::TRechteDatei& file, bool withPasswords, JsonStreamWriter& out);

}  // namespace qxr
