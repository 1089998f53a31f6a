#pragma once
// The about box: the program's version and date, the query library found on
// the search path with its version, the system and its memory.
#include <QString>

namespace admin {

// The query library as the loader would find it; path empty when not found,
// version empty when the library does not tell.
struct TLibraryInfo {
  QString path;
  QString version;
};

// "major.minor.release Build build vom dd.mm.yy h:nn".
QString VersionText(int major, int minor, int release, int build, const QString& date);
TLibraryInfo FindQueryLibrary();
// The whole text of the box.
QString AboutText();
void ShowAboutBox();

}  // namespace admin
