/*
 * Opens the update dialog for a program. "EDITSETTINGS" goes straight to the settings with
 * automatic mode and tool cleared; otherwise the dialog runs modally, and only ui::mrYes gives 1.
 */
#include "update/run_program_update.h"

#include "update/prg_inet_up_dlg.h"

namespace update {

namespace {
constexpr const char* kEditSettings = "EDITSETTINGS";
}

int RunProgramUpdate(const std::string& programFile, const std::string& code, bool autoMode, const std::string& tool,
                     bool toolAutoInstall, QWidget* owner) {
  const bool editSettings = tool == kEditSettings;
  TfmPrgINetUpDlg dialog(owner);
  if (!dialog.Init(programFile, code, editSettings ? false : autoMode, editSettings ? std::string() : tool,
                   toolAutoInstall))
    return 0;
  if (editSettings) {
    dialog.Setup();
    return 0;
  }
  // In automatic mode, unless NextClick is set after Init, the call answers 0 without showing the
  // dialog.
  if (autoMode && !dialog.NextClick()) return 0;
  dialog.SetNextClick(true);
  return dialog.exec() == ui::mrYes ? 1 : 0;
}

}  // namespace update
