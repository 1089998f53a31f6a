// qxr export FILE: the whole rights file as JSON.
#include <iostream>

#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/json_stream.h"
#include "tools/qxr/rights_file.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

// Without --with-passwords the export leaves the passwords out, and import needs them.
void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  line.AddFlag("with-passwords", "Include the passwords (needed to import the export).");
  line.AddFlag("compact", "Write the JSON without line breaks and indentation (about half the size).");
}

int Run(const CommandLine& line) {
  const auto file = OpenRightsFile(line.Argument(0));
  // --compact changes only the writer's layout; the JSON goes to standard output while
  // WriteRightsFileJson writes it.
  JsonStreamWriter out(std::cout, line.IsSet("compact"));
  WriteRightsFileJson(file, line.IsSet("with-passwords"), out);
  return ExitOk;
}

}  // namespace

const Command ExportCommand{"export", "Prints the whole rights file as JSON (passwords only with --with-passwords).",
                            Declare, Run};

}  // namespace qxr
