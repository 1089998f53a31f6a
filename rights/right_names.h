#pragma once
// What a right number means: a module, a general client right, or an entry of
// the catalog when one is given. qxr, the history window and its report name
// rights alike.
#include <cstdint>
#include <optional>
#include <string>

#include "rights/history_text.h"
#include "rights/right_list.h"

namespace rights {

// Nothing for a number none of these know.
std::optional<std::string> RightName(std::int32_t rightID, const TRightList* catalog);

// The names for the history's change texts; an unknown number has none. The
// catalog, where given, must outlive the namer.
history::TRightNamer HistoryRightNamer(const TRightList* catalog);

}  // namespace rights
