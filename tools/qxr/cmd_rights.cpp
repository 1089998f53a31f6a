// qxr rights FILE --user U: a user's effective rights, evaluated as the query
// library evaluates them (all clients, module filter on).
#include <QJsonArray>

#include "tools/qxr/catalog_access.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/history_access.h"
#include "tools/qxr/output.h"
#include "rights/right_names.h"
#include "tools/qxr/rights_file.h"
#include "rights/standard_users.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

// user points into the file opened in Run, which outlives every use of the Listing. An empty
// client means all clients are shown, and an empty catalog means names come only from RightName's
// own knowledge.
struct Listing {
  const rights::TFIUser* user;
  rights::TUserRightsList rights;
  std::optional<std::uint8_t> client;
  std::optional<rights::TRightList> catalog;

  // With --client 0, only the general client rights (Mandant 0) are shown; without the option,
  // every entry is shown.
  bool Shows(const rights::TURListEntrie& entry) const { return !client || entry.Mandant == *client; }
  // An empty result becomes JSON null in PrintRightsJson and an empty cell in the text table.
  std::optional<std::string> Name(std::int32_t rightID) const {
    return rights::RightName(rightID, catalog ? &*catalog : nullptr);
  }
};

void PrintRightsJson(const Listing& listing) {
  QJsonArray rights;
  for (const auto& entry : listing.rights)
    if (listing.Shows(entry))
      rights.append(QJsonObject{
          {"client", entry.Mandant}, {"right", entry.RightID}, {"name", TextOrNull(listing.Name(entry.RightID))}});
  PrintJson({
      {"user_id", listing.user->ID},
      {"login", ToQ(listing.user->Login)},
      {"administrator", listing.user->ID == rights::AdministratorID},
      {"module_filter", ModulesToJson(listing.rights.Modules)},
      {"client", listing.client ? QJsonValue(*listing.client) : QJsonValue(QJsonValue::Null)},
      {"rights", rights},
  });
}

void PrintRightsText(const Listing& listing) {
  // The note stands above the table because the list itself may show fewer rights than the
  // administrator really has.
  if (listing.user->ID == rights::AdministratorID)
    PrintLine("User 1 is the administrator: the suite grants every right, whatever this list holds.");
  TextTable table({"CLIENT", "RIGHT", "NAME"});
  for (const auto& entry : listing.rights)
    if (listing.Shows(entry))
      table.AddRow(
          {std::to_string(entry.Mandant), std::to_string(entry.RightID), listing.Name(entry.RightID).value_or("")});
  table.Print();
}

void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  line.AddOption("user", "LOGIN-or-ID", "The user, by login or number (required).");
  line.AddOption("client", "N", "Only the rights for client N (0 for the general client rights).");
  line.AddOption("catalog", "CSV", "Name catalog rights from this rights catalog.");
  DeclareAtOption(line);
  line.AddJsonFlag();
}

int Run(const CommandLine& line) {
  const std::string userArgument = line.RequiredValue("user");
  // Value-initialised, so client and catalog start empty and user starts as a null pointer until
  // FindUser sets it.
  Listing listing{};
  // The 0 to 254 range means the cast to uint8_t keeps the value.
  if (line.IsSet("client")) listing.client = static_cast<std::uint8_t>(line.IntegerValue("client", 0, 254));
  if (const auto catalog = line.Value("catalog")) listing.catalog = LoadCatalogFile(*catalog);
  const auto file = OpenRightsFileAsOf(line);
  // FindUser returns a reference into file, which lives until Run returns, so the pointer stays
  // valid through printing.
  listing.user = &FindUser(file, userArgument);
  // The library's evaluation: every client, module filter on; the client
  // option only selects what is shown, so the filter is the library's too.
  file.GetUserRightList(listing.user->ID, listing.rights, false, true, rights::AnyMandant);
  if (line.Json())
    PrintRightsJson(listing);
  else
    PrintRightsText(listing);
  return ExitOk;
}

}  // namespace

const Command RightsCommand{"rights", "Lists a user's effective rights per client, as the suite evaluates them.",
                            Declare, Run};

}  // namespace qxr
