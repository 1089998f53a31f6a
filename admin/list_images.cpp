#include "admin/list_images.h"
#include "rights/standard_users.h"

#include <QApplication>
#include <QStyle>
#include <array>

namespace admin {

QIcon ListImage(int index) {
  static const QStyle::StandardPixmap kPixmaps[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_ComputerIcon,
                                                    QStyle::SP_FileDialogDetailedView};
  // Each standardIcon call makes an icon with its own pixmaps; rows share one per kind.
  static const std::array<QIcon, 4> kIcons = [] {
    std::array<QIcon, 4> icons;
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i] = QApplication::style()->standardIcon(kPixmaps[i]);
    return icons;
  }();
  if (index < 0 || index > 3) return {};
  return kIcons[static_cast<std::size_t>(index)];
}

int UserImageIndex(std::int32_t userID) {
  if (userID == rights::AdministratorID) return 2;
  if (userID == rights::TemplateUserID) return 3;
  return 1;
}

}  // namespace admin
