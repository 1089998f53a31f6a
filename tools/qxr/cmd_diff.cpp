// qxr diff OLD NEW: the changes between two rights files, in the history's form.
#include <optional>

#include "tools/qxr/catalog_access.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/history_access.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "rights/history_changes.h"

namespace qxr {

namespace {

void Declare(CommandLine& line) {
  line.AddArgument("OLD", "The earlier rights file.");
  line.AddArgument("NEW", "The later rights file.");
  line.AddOption("catalog", "CSV", "Name catalog rights from this rights catalog.");
  line.AddJsonFlag();
}

int Run(const CommandLine& line) {
  std::optional<rights::TRightList> catalog;
  if (const auto catalogFile = line.Value("catalog")) catalog = LoadCatalogFile(*catalogFile);
  const auto changes =
      rights::history::DiffRightsFiles(OpenRightsFile(line.Argument(0)), OpenRightsFile(line.Argument(1)));
  if (line.Json()) {
    // The journal's own JSON form of the changes, so they compare with its entries.
    PrintBlock(nlohmann::json{{"changes", changes}}.dump(2));
    return ExitOk;
  }
  const auto rightName = RightNamer(catalog ? &*catalog : nullptr);
  for (const auto& change : changes) PrintLine(rights::history::ChangeText(change, rightName));
  return ExitOk;
}

}  // namespace

const Command DiffCommand{"diff", "Shows the changes between two rights files.", Declare, Run};

}  // namespace qxr
