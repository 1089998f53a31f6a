#pragma once
// The program update behind a program's "&Internet-Update".
#include <string>

class QWidget;

namespace update {

// Checks for a newer update installer, fetches it and starts it. Answers 1
// when the installer was started and the caller must end, otherwise 0.
// tool "EDITSETTINGS" only opens the update settings. With autoMode the window
// shows only when a check is due (or with /SERVERUPDATE on the command line).
int RunProgramUpdate(const std::string& programFile, const std::string& code, bool autoMode, const std::string& tool,
                     bool toolAutoInstall, QWidget* owner = nullptr);

}  // namespace update
