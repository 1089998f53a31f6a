/*
 * Looks up a listing entry by name without regard to letter case, scanning in order and returning
 * the first match or null.
 */
#include "update/ftp_file_list.h"

#include "base/codepage.h"

namespace update {

const TFtpFileListItem* FindFtpItem(const TQVFtpFileList& list, const std::string& fileName) {
  for (const auto& item : list)
    if (base::SameTextIgnoringCase(item->fFileName, fileName)) return item.get();
  return nullptr;
}

}  // namespace update
