/*
 * Keeps the process-wide state in a function-local static created on first use. SetRightsFile is
 * where the file is replaced: it resets the user index, advances the load number and clears the
 * refresh flag. LoadOnDemand reuses the loaded file or loads one, and HandOut caches records per
 * load.
 */
#include "query/library_state.h"

#include <filesystem>

#include "base/file_io.h"

namespace query {

LibraryState& LibraryState::Instance() {
  static LibraryState state;
  return state;
}

void LibraryState::SetRightsFile(std::unique_ptr<rights::TRechteDatei> file) {
  fRightsFile = std::move(file);
  fUserIndex = {};
  ++fLoadNumber;
  fRefreshDue = false;
}

LoadResult LibraryState::LoadOnDemand(const std::string& fileName,
                                      const std::function<void(rights::TRechteDatei&)>& work) {
  if (fRightsFile) {
    work(*fRightsFile);
    return LoadResult::Loaded;
  }
  std::error_code error;
  // A path that is not a regular file reports Missing and leaves the state unchanged.
  if (!std::filesystem::is_regular_file(base::PathFromUtf8(fileName), error)) return LoadResult::Missing;
  try {
    SetRightsFile(std::make_unique<rights::TRechteDatei>(fileName));
    // A failed read, or an exception from the work, drops the file, so the next call tries loading
    // again.
    if (!fRightsFile->Read(true)) {
      DisposeRightsFile();
      return LoadResult::Failed;
    }
    work(*fRightsFile);
    return LoadResult::Loaded;
  } catch (const std::exception&) {
    DisposeRightsFile();
    return LoadResult::Failed;
  }
}

TRightUser* LibraryState::HandOut(const rights::TFIUser& record) {
  // Keyed by load number and ID, so the same ID in a later file gives a new object, while earlier
  // objects stay alive in the map.
  auto& kept = fHandedOut[{fLoadNumber, record.ID}];
  if (!kept) kept = std::make_unique<TRightUser>(record);
  return kept.get();
}

}  // namespace query
