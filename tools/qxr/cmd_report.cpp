// qxr report KIND [FILE] --output OUT: the rights list, one user's rights or
// the rights matrix, made by the same report code as the administration
// program and written as PDF, PNG, CSV, XLSX or a prepared report (.qrp).
#include <QFileInfo>

#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"

#ifdef QXR_WITH_REPORTS
#include "reports/export_filter.h"
#include "reports/page_store.h"
#include "reports/prepared_report_file.h"
#include "reports/rights_list_report.h"
#include "reports/rights_matrix_report.h"
#include "reports/user_right_state.h"
#include "tools/qxr/catalog_access.h"
#include "tools/qxr/rights_file.h"
#endif

namespace qxr {

namespace {

// Declare lies outside the QXR_WITH_REPORTS block, so the help lists the same options in both
// builds; a build without the report engine refuses only in Run.
void Declare(CommandLine& line) {
  line.AddArgument("KIND", "rights-list, user-rights or matrix.");
  // FILE takes the remaining arguments so that rights-list can be given none; RightsFileArgument
  // enforces how many each kind takes.
  line.AddRemainingArguments("FILE", "The rights file (user-rights and matrix).");
  line.AddOption("output", "OUT", "The file to write; its extension names the format: pdf, png, csv, xlsx, qrp.");
  line.AddOption("catalog", "CSV", "The rights catalog (QV_AppRights.csv; required).");
  line.AddOption("client", "N", "The client, 0 to 254 (user-rights, matrix).");
  line.AddOption("client-name", "TEXT", "The client's name, printed after its number.");
  line.AddOption("user", "LOGIN-or-ID", "The user (user-rights).");
}

#ifdef QXR_WITH_REPORTS

enum class ReportKind { RightsList, UserRights, Matrix };

// Any name other than the three listed is a usage error, raised before any file is read.
ReportKind KindOf(const std::string& name) {
  if (name == "rights-list") return ReportKind::RightsList;
  if (name == "user-rights") return ReportKind::UserRights;
  if (name == "matrix") return ReportKind::Matrix;
  throw Failure(ExitUsage, "unknown report \"" + name + "\": rights-list, user-rights or matrix");
}

// The rights file of the reports that need one: exactly one argument after KIND.
std::string RightsFileArgument(const CommandLine& line, ReportKind kind) {
  const std::vector<std::string> files = line.ArgumentsFrom(1);
  if (kind == ReportKind::RightsList) {
    if (!files.empty()) throw Failure(ExitUsage, "rights-list takes no rights file");
    // rights-list works from the catalog alone, so the file name comes back empty and MakeReport
    // never opens it.
    return {};
  }
  // Zero or two or more files give the same usage error.
  if (files.size() != 1) throw Failure(ExitUsage, "the report needs exactly one rights file");
  return files.front();
}

// trimmed() drops the trailing space when --client-name is absent, so client 3 gives "3" and not
// "3 ".
QString ClientText(const CommandLine& line, std::int64_t client) {
  const QString name = QString::fromStdString(line.Value("client-name").value_or(""));
  return QStringLiteral("%1 %2").arg(client).arg(name).trimmed();
}

// Renders the report into a page store and returns the pages as a prepared report, which Write
// hands to an export filter or saves as .qrp.
reports::TPreparedReport Prepare(const reports::TQRReport& report) {
  reports::TQRPageStore store;
  report.Prepare(store);
  return store.Report();
}

reports::TPreparedReport MakeReport(const CommandLine& line, ReportKind kind, const std::string& fileName) {
  // The catalog is required for every kind, so it is read before the client, the user or the
  // rights file.
  const rights::TRightList catalog = LoadCatalogFile(line.RequiredValue("catalog"));
  if (kind == ReportKind::RightsList) {
    reports::TRightListDlg dialog;
    dialog.SetListe(catalog);
    return Prepare(dialog.Report());
  }
  // The range 0 to 254 means the later casts to int and uint8_t keep the value; for example, 254
  // stays 254.
  const auto client = line.IntegerValue("client", 0, 254);
  // The user option is read before the rights file is opened, so a missing --user fails as a usage
  // error without touching the file.
  const std::string userArgument = kind == ReportKind::UserRights ? line.RequiredValue("user") : std::string();
  const rights::TRechteDatei file = OpenRightsFile(fileName);
  if (kind == ReportKind::Matrix) {
    auto matrix = std::make_shared<reports::TRightsMatrix>(
        reports::BuildRightsMatrix(file, catalog, {static_cast<int>(client), QString()}));
    matrix->clientText = ClientText(line, client);
    return Prepare(reports::RightsMatrixReport(matrix));
  }
  const rights::TFIUser& user = FindUser(file, userArgument);
  reports::TUSRightListDlg dialog;
  dialog.SetListe(catalog);
  dialog.SetLabels(QString::fromStdString(user.Bez), ClientText(line, client));
  // The states are worked out for this user and this client only, not for all clients.
  dialog.SetStates(reports::TUserRightStates(file, user.ID, static_cast<std::uint8_t>(client)));
  return Prepare(dialog.Report());
}

// Carriage returns become spaces so the message stays on one line inside its quotes.
Failure WriteFailure(const std::string& output, QString message) {
  message.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return Failure(ExitFileError, output + ": cannot write the report: \"" + message.toStdString() + "\"");
}

Failure UnknownFormat(const std::string& output) {
  return Failure(ExitUsage, "--output " + output + ": the extension must be .pdf, .png, .csv, .xlsx or .qrp");
}

// Filters are matched by the lowercase extension without its dot; nullptr means no filter handles
// it. Run and Write both call this, so registration runs each time.
std::shared_ptr<reports::TQRExportFilter> FilterFor(const QString& extension) {
  reports::RegisterStandardExportFilters();
  for (const auto& filter : reports::ExportFilters())
    if (filter->Extension() == extension) return filter;
  return nullptr;
}

void Write(const reports::TPreparedReport& report, const std::string& output) {
  const QString path = QString::fromStdString(output);
  const QString extension = QFileInfo(path).suffix().toLower();
  try {
    // .qrp is handled before the export filters, so a filter that also claims it is never used.
    if (extension == QLatin1String(reports::kPreparedExtension)) return reports::SavePreparedReport(report, path);
    if (const auto filter = FilterFor(extension)) {
      filter->Export(report, path, {});
      return;
    }
  } catch (const reports::EExportError& error) {
    throw WriteFailure(output, error.Message());
  } catch (const reports::EPreparedReportError& error) {
    throw WriteFailure(output, error.Message());
  }
  // Reached only when no filter matched. Run checks the same condition first, so normally a bad
  // extension stops there.
  throw UnknownFormat(output);
}

int Run(const CommandLine& line) {
  const ReportKind kind = KindOf(line.Argument(0));
  const std::string fileName = RightsFileArgument(line, kind);
  const std::string output = line.RequiredValue("output");
  const QString extension = QFileInfo(QString::fromStdString(output)).suffix().toLower();
  // The format is checked before the report is built, so a wrong extension fails without loading
  // the catalog or the rights file.
  if (extension != QLatin1String(reports::kPreparedExtension) && !FilterFor(extension)) throw UnknownFormat(output);
  Write(MakeReport(line, kind, fileName), output);
  return ExitOk;
}

#else

// In this build every kind fails the same way; the options are still declared above.
int Run(const CommandLine&) {
  throw Failure(ExitUsage, "not available: this qxr was built without the report engine (Qt Widgets)");
}

#endif

}  // namespace

const Command ReportCommand{"report", "Writes the rights list, a user's rights or the rights matrix to a file.",
                            Declare, Run};

}  // namespace qxr
