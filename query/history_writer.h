#pragma once
// The query library as a writer in the rights file's history: a password
// change is recorded with the user whose password changed.
#include <memory>

#include "rights/history_recorder.h"
#include "rights/records.h"

namespace query {

std::shared_ptr<const rights::history::TWriterIdentity> LibraryWriter(const rights::TFIUser& passwordOwner);

}  // namespace query
