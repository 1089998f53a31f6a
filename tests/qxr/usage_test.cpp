// Usage errors are exit code 2 with a message; help is exit code 0.
#include "base/build_version.h"
#include "qxr_fixture.h"

TEST(QxrUsage, MistakesOnTheCommandLine) {
  // Each case is a missing or unknown command, too many arguments, an unknown option, a missing
  // required option, an out-of-range client or a non-numeric right.
  const QStringList cases[] = {
      {},
      {"frobnicate"},
      {"users"},
      {"users", "a.qxr", "b.qxr"},
      {"users", "--colour", "a.qxr"},
      {"rights", "a.qxr"},  // no --user
      {"rights", "a.qxr", "--user", "anna", "--client", "255"},
      {"explain", "a.qxr", "--user", "anna", "--right", "12x", "--client", "5"},
      {"explain", "a.qxr", "--user", "anna", "--right", "1200"},  // no --client
      {"import", "export.json"},
      {"clients", "--datadir"},
  };
  for (const QStringList& arguments : cases) {
    const QxrRun run = RunQxr(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_FALSE(run.err.empty()) << arguments.join(' ').toStdString();
    // A usage error must leave standard output empty, so scripts never mistake the message for a
    // result.
    EXPECT_EQ(run.out, "") << arguments.join(' ').toStdString();
  }
}

TEST(QxrUsage, HelpForTheToolAndEveryCommand) {
  const QxrRun overview = RunQxr({"--help"});
  EXPECT_EQ(overview.exitCode, 0);
  for (const char* command : {"info", "verify", "users", "groups", "rights", "explain", "init", "passwd", "lock",
                              "unlock", "export", "import", "catalog", "paths", "clients", "service-code"}) {
    // The overview must list each command indented by two spaces and followed by a space.
    EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    const QxrRun help = RunQxr({command, "--help"});
    EXPECT_EQ(help.exitCode, 0) << command;
    // rfind with start position 0 only matches at the beginning, so this checks that the help
    // begins with "Usage: qxr <command> ".
    EXPECT_EQ(help.out.rfind(std::string("Usage: qxr ") + command + " ", 0), 0u) << help.out;
  }
}

TEST(QxrUsage, VersionOfTheBuild) {
  const QxrRun run = RunQxr({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  // The version line is built from the same BuildVersionText the program is compiled with.
  EXPECT_EQ(run.out, std::string("qxr ") + base::BuildVersionText + "\n");
}
