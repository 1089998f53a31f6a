/*
 * Builds each subcommand's command line on a QCommandLineParser and turns every mistake into a
 * Failure with ExitUsage. A command first declares its positional arguments, options and flags.
 * Each declaration registers the item with the parser and also records the usage syntax or the
 * option name. Parse then runs the parser and checks the count of positionals. Argument, Value and
 * the typed readers are only meaningful after Parse has returned true.
 */
#include "tools/qxr/command_line.h"

#include <charconv>

namespace qxr {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

[[noreturn]] void UsageFailure(const CommandLine& line, const std::string& message) {
  // Every usage message ends by pointing to the command's own help, e.g. "missing argument (see:
  // qxr users --help)".
  throw Failure(ExitUsage, message + " (see: qxr " + line.CommandName() + " --help)");
}

}  // namespace

std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // from_chars must consume the whole text, so "12x", " 12", "+12" and "" are all rejected. A
  // number too large for int64 is an error rather than a wrapped value. "0" with min 1 parses but
  // then fails the range check.
  if (text.empty() || error != std::errc() || rest != end || value < min || value > max) return std::nullopt;
  return value;
}

void DeclareRightsFileAndJson(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  line.AddJsonFlag();
}

CommandLine::CommandLine(const Command& command) : fCommand(command) {
  fParser.setApplicationDescription(Text(command.summary));
  // Not addHelpOption: its --help-all would offer Qt's own options.
  fParser.addOption(QCommandLineOption({"h", "help"}, "Show this help."));
}

void CommandLine::AddArgument(const char* name, const char* description) {
  AddPositional(name, description, name);
  // Only AddArgument raises the required count, so remaining arguments may be absent.
  ++fRequired;
}

void CommandLine::AddRemainingArguments(const char* name, const char* description) {
  AddPositional(name, description, "[" + std::string(name) + "...]");
  fRemaining = true;
}

void CommandLine::AddPositional(const char* name, const char* description, const std::string& syntax) {
  fParser.addPositionalArgument(Text(name), Text(description), QString::fromStdString(syntax));
  fSyntax += " " + syntax;
}

void CommandLine::AddOption(const char* name, const char* valueName, const char* description) {
  fParser.addOption(QCommandLineOption(Text(name), Text(description), Text(valueName)));
  fOptionNames.push_back("--" + std::string(name));
}

void CommandLine::AddFlag(const char* name, const char* description) {
  fParser.addOption(QCommandLineOption(Text(name), Text(description)));
  fOptionNames.push_back("--" + std::string(name));
}

void CommandLine::AddJsonFlag() { AddFlag("json", "Print JSON instead of text."); }

bool CommandLine::Parse(const QStringList& arguments) {
  // QCommandLineParser takes the first entry as the program name, so a placeholder goes in front
  // of the command's own arguments.
  QStringList all{QStringLiteral("qxr")};
  all += arguments;
  if (!fParser.parse(all)) UsageFailure(*this, fParser.errorText().toStdString());
  // Help is answered before the count check, so "qxr users --help" works without FILE.
  if (fParser.isSet("help")) return false;
  CheckArgumentCount();
  return true;
}

std::string CommandLine::HelpText() const {
  // Qt's usage line names the program by its full path; ours names the command.
  const QString qtText = fParser.helpText();
  return "Usage: qxr " + std::string(fCommand.name) + " [options]" + fSyntax +
         qtText.mid(qtText.indexOf('\n')).trimmed().prepend('\n').toStdString();
}

void CommandLine::CheckArgumentCount() const {
  const std::size_t given = static_cast<std::size_t>(fParser.positionalArguments().size());
  if (given < fRequired) UsageFailure(*this, "missing argument");
  // Once remaining arguments are declared, any count at or above the required one passes.
  if (!fRemaining && given > fRequired) UsageFailure(*this, "too many arguments");
}

std::string CommandLine::Argument(std::size_t index) const {
  // After a successful Parse, every index below the required count exists.
  return fParser.positionalArguments().at(static_cast<qsizetype>(index)).toStdString();
}

std::vector<std::string> CommandLine::ArgumentsFrom(std::size_t index) const {
  std::vector<std::string> rest;
  const auto all = fParser.positionalArguments();
  for (qsizetype i = static_cast<qsizetype>(index); i < all.size(); ++i) rest.push_back(all[i].toStdString());
  return rest;
}

bool CommandLine::IsSet(const char* name) const { return fParser.isSet(Text(name)); }

std::optional<std::string> CommandLine::Value(const char* name) const {
  // An option that was not given is nothing rather than an empty string, so callers can tell
  // absence from an empty value.
  if (!IsSet(name)) return std::nullopt;
  return fParser.value(Text(name)).toStdString();
}

std::string CommandLine::RequiredValue(const char* name) const {
  const auto value = Value(name);
  if (!value) UsageFailure(*this, std::string("missing option --") + name);
  return *value;
}

// A missing option fails as missing before any parsing. A present but bad value names the allowed
// range and the text that was given.
std::int64_t CommandLine::IntegerValue(const char* name, std::int64_t min, std::int64_t max) const {
  const std::string text = RequiredValue(name);
  const auto value = ParseInteger(text, min, max);
  if (!value)
    UsageFailure(*this, "--" + std::string(name) + " needs a number from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", not \"" + text + "\"");
  return *value;
}

}  // namespace qxr
