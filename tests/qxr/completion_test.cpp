// The bash completion made from the command table, run in a real bash as the
// shell calls it on TAB.
#include <fstream>

#include "qxr_fixture.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/completion.h"

namespace {

// COMPREPLY of the completion function for the words typed, the last being
// the one completed, joined by spaces.
std::string Complete(const std::string& script, const std::string& words) {
  QProcess bash;
  bash.start("bash", {"--norc", "--noprofile", "-c",
                      QString::fromStdString("source '" + script + "'; COMP_WORDS=(qxr " + words +
                                             "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _qxr; "
                                             "echo \"${COMPREPLY[*]}\"")});
  EXPECT_TRUE(bash.waitForFinished(10000));
  EXPECT_EQ(bash.readAllStandardError().toStdString(), "") << words;
  return bash.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace

TEST(QxrCompletion, CommandsAndTheirOptions) {
  TempDir dir;
  const std::string script = dir.File("qxr");
  std::ofstream(script) << qxr::BashCompletion();

  struct Case {
    const char* words;
    const char* reply;
  };
  const Case cases[] = {
      {"ver", "verify"},     {"--v", "--version"}, {"users --", "--help --json"}, {"explain a.qxr --cl", "--client"},
      {"users a.qxr", ""},  // not an option: bash falls back to file names
      {"frobnicate --", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Complete(script, c.words), c.reply) << c.words;

  // Every command of the table, a new one included.
  const std::string all = Complete(script, "''");
  for (const qxr::Command* command : qxr::AllCommands())
    EXPECT_NE((" " + all + " ").find(std::string(" ") + command->name + " "), std::string::npos) << command->name;
}
