/*
 * Writes a rights file as a stream of JSON objects: a format tag, the header, then four record
 * arrays in list order. Each record opens with its id and name from BeginRecord, and each writer
 * adds its fields and closes the object. Time stamps and module strings are converted so that
 * every stored value, even a non-finite double or a byte above 0x7F, can be written as JSON and
 * read back by import.
 */
#include "tools/qxr/rights_json.h"

#include <QString>
#include <bit>
#include <cmath>

#include "rights/password_hash.h"
#include "tools/qxr/date_text.h"

namespace qxr {

namespace {

void WriteHeader(JsonStreamWriter& out, const rights::TRechteDatei& file) {
  const auto& header = file.RFHeader();
  out.BeginObject("header");
  out.Int("version", header.Version);
  // A finite stamp is written as a number, and NaN or infinity as the hex string. time_stamp_local
  // is null when LocalDateTimeText gives no text.
  if (const auto hex = TimeStampHex(header.TimeStamp))
    out.Text("time_stamp", *hex);
  else
    out.Number("time_stamp", header.TimeStamp);
  out.TextOrNull("time_stamp_local", LocalDateTimeText(header.TimeStamp));
  out.Bool("rights_active", header.RightsActive);
  out.Bool("trust_domain_user", header.TrustDomainUser);
  out.Text("win_domain", file.winDomain());
  out.End();
}

// Every kind of record starts with its number and name.
void BeginRecord(JsonStreamWriter& out, const rights::TFIRClass& record) {
  // The object is left open; each caller adds its own fields and closes it with End.
  out.BeginObject();
  out.Int("id", record.ID);
  out.Text("name", record.Bez);
}

void WriteGroup(JsonStreamWriter& out, const rights::TFIGroup& group) {
  BeginRecord(out, group);
  out.End();
}

void WriteAssignment(JsonStreamWriter& out, const rights::TFIAssignment& assignment) {
  BeginRecord(out, assignment);
  out.Int("user_id", assignment.User_ID);
  out.Int("to_user_id", assignment.ToUserID);
  out.Int("to_group_id", assignment.ToGroupID);
  out.End();
}

void WriteAssignedRight(JsonStreamWriter& out, const rights::TFIAssignedRight& right) {
  BeginRecord(out, right);
  out.Bool("allow", right.Allow);
  // The User flag becomes the word "user" or "group", which import reads back and refuses anything
  // else.
  out.Text("holder", right.User ? "user" : "group");
  out.Int("holder_id", right.USGR_ID);
  out.Int("right_id", right.Right_ID);
  out.Int("client", right.Mandant);
  out.Text("modules", ModulesText(right.Modules));
  out.End();
}

}  // namespace

std::optional<std::string> TimeStampHex(base::TDateTime value) {
  if (std::isfinite(value)) return std::nullopt;
  // bit_cast keeps the exact eight bytes, NaN payload included. Padding to 16 digits matters
  // because import accepts only exactly 16 hex digits.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return QString::number(bits, 16).rightJustified(16, '0').toUpper().toStdString();
}

QJsonValue TimeStampToJson(base::TDateTime value) {
  const auto hex = TimeStampHex(value);
  return hex ? QJsonValue(QString::fromStdString(*hex)) : QJsonValue(value);
}

std::string ModulesText(const rights::TModulesStr& modules) {
  std::string text;
  for (const char byte : modules) {
    const auto code = static_cast<unsigned char>(byte);
    // Each byte is read as Latin-1. For example, 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9,
    // the UTF-8 for U+00E9.
    if (code < 0x80) {
      text += byte;
    } else {  // U+0080..U+00FF in UTF-8
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

QJsonValue ModulesToJson(const rights::TModulesStr& modules) { return QString::fromStdString(ModulesText(modules)); }

void WriteUserJson(JsonStreamWriter& out, const rights::TFIUser& user, bool withPassword) {
  BeginRecord(out, user);
  out.Text("function", user.Func);
  out.Text("login", user.Login);
  if (withPassword) out.Text("password", user.Passwd);
  out.Bool("locked", user.Locked);
  out.Bool("password_expired", user.PWExpired);
  // Derived from the stored text, and written even when the password itself is left out.
  out.Bool("password_protected", rights::IsPasswordHash(user.Passwd));
  out.End();
}

void WriteRightsFileJson(const rights::TRechteDatei& file, bool withPasswords, JsonStreamWriter& out) {
  out.BeginObject();
  out.Text("format", kRightsFileFormat);
  out.Int("format_version", kRightsFileFormatVersion);
  WriteHeader(out, file);
  // Only the users array needs a lambda, to carry withPasswords; the other writers are passed as
  // they are.
  WriteArray(out, "users", file.UserList(),
             [&](JsonStreamWriter& to, const rights::TFIUser& user) { WriteUserJson(to, user, withPasswords); });
  WriteArray(out, "groups", file.GroupList(), WriteGroup);
  WriteArray(out, "assignments", file.AssgnList(), WriteAssignment);
  WriteArray(out, "assigned_rights", file.AssRightList(), WriteAssignedRight);
  out.End();
}

}  // namespace qxr
