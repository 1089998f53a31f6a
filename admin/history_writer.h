#pragma once
// The administration program as a writer of the rights file's history: who
// signed in, on which account and computer.
#include <cstdint>
#include <memory>

#include "rights/history_recorder.h"
#include "rights/rechte_datei.h"

namespace admin {

// The signed-in rights user (by number) behind the window's writes.
std::shared_ptr<const rights::history::TWriterIdentity> AdminWriter(const rights::TRechteDatei& file,
                                                                    std::int32_t signedInID);

// After a write, with the lock released: packs the older kept versions and
// warns when the change was written but not recorded in the history.
void FinishHistoryOfWrite(const rights::TRechteDatei& file);

}  // namespace admin
