// qxr import JSON FILE: a rights file built from what `qxr export` printed.
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/import_checks.h"
#include "tools/qxr/json_input.h"
#include "tools/qxr/rights_file.h"
#include "tools/qxr/rights_json_import.h"

namespace qxr {

namespace {

void Declare(CommandLine& line) {
  line.AddArgument("JSON", "What qxr export --with-passwords printed; - for standard input.");
  line.AddArgument("FILE", "The rights file to create.");
  line.AddFlag("force", "Replace FILE if it exists.");
}

int Run(const CommandLine& line) {
  const std::string jsonName = line.Argument(0);
  const std::string fileName = line.Argument(1);
  // Without --force an existing FILE is refused before the JSON is even opened.
  if (!line.IsSet("force")) RefuseExisting(fileName, "use --force to replace it");
  const auto json = JsonInput::Open(jsonName);
  rights::TRechteDatei file(fileName);
  // Reading and checking happen only on the file in memory. A Failure in either is rethrown with
  // the same exit code, prefixed by the JSON name. Nothing is written then, because SaveRightsFile
  // comes after.
  try {
    ReadRightsFileJson(*json, file);
    CheckImportedRecords(file);
  } catch (const Failure& failure) {
    throw Failure(failure.Code(), jsonName + ": " + failure.what());
  }
  SaveRightsFile(file);
  return ExitOk;
}

}  // namespace

const Command ImportCommand{"import", "Builds a rights file from the JSON of qxr export --with-passwords.", Declare,
                            Run};

}  // namespace qxr
