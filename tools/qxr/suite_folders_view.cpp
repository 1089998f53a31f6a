/*
 * Resolves the suite's folders from a paths environment and shows them either as a JSON object or
 * as a text table. Both views walk one shared table of folder fields and read each string through
 * a member pointer, so a folder added to that table appears in both outputs, in the table's order.
 * A startup path error raised while resolving is turned into a check failure.
 */
#include "tools/qxr/suite_folders_view.h"

#include "tools/qxr/command.h"
#include "tools/qxr/output.h"

namespace qxr {

namespace {

// One folder string of clients::TSuiteFolders: the name shown in the text table, the JSON key, and
// the member the value is read from.
struct FolderField {
  const char* name;  // the folder variable
  const char* key;   // its JSON key
  std::string clients::TSuiteFolders::*member;
};

const FolderField kFolderFields[] = {
    {"ProgramDir", "program_dir", &clients::TSuiteFolders::ProgramDir},
    {"DataDir", "data_dir", &clients::TSuiteFolders::DataDir},
    {"PublicDataDir", "public_data_dir", &clients::TSuiteFolders::PublicDataDir},
    {"SettingsDir", "settings_dir", &clients::TSuiteFolders::SettingsDir},
    {"SettingsFormDir", "settings_form_dir", &clients::TSuiteFolders::SettingsFormDir},
    {"FormDir", "form_dir", &clients::TSuiteFolders::FormDir},
    {"UpdateDir", "update_dir", &clients::TSuiteFolders::UpdateDir},
    {"DocsDir", "docs_dir", &clients::TSuiteFolders::DocsDir},
    {"PresetDir", "preset_dir", &clients::TSuiteFolders::PresetDir},
    {"UpdInfoDir", "upd_info_dir", &clients::TSuiteFolders::UpdInfoDir},
    {"LogsDir", "logs_dir", &clients::TSuiteFolders::LogsDir},
};

}  // namespace

clients::TSuiteFolders ResolveSuiteFolders(const clients::TPathsEnvironment& environment) {
  try {
    return clients::ResolveFolders(environment);
  } catch (const clients::EStartupPathError& error) {
    // The error's caption and message are each quoted in the failure text, and ExitCheckFailed
    // becomes the exit code.
    throw Failure(ExitCheckFailed,
                  "the program would end at start: " + Quoted(error.Caption()) + " " + Quoted(error.what()));
  }
}

QJsonObject FoldersToJson(const clients::TSuiteFolders& folders) {
  // UsePublicDocs is the only field that is not a folder string, so it is handled outside the
  // table; the text view adds it as the last row.
  QJsonObject json{{"use_public_docs", folders.UsePublicDocs}};
  for (const FolderField& field : kFolderFields) json.insert(field.key, ToQ(folders.*field.member));
  return json;
}

void PrintFoldersText(const clients::TSuiteFolders& folders) {
  TextTable table({"VARIABLE", "FOLDER"});
  for (const FolderField& field : kFolderFields) table.AddRow({field.name, folders.*field.member});
  table.AddRow({"UsePublicDocs", YesNo(folders.UsePublicDocs)});
  table.Print();
}

}  // namespace qxr
