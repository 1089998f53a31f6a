#pragma once
// What `qxr import` refuses before it writes anything: input the JSON parser
// would take silently but that makes a wrong rights file. Each refusal is a
// Failure(ExitFileError) that names the JSON path ("users[4].login: ...").
#include "rights/rechte_datei.h"

namespace qxr {

// Records as read from the JSON, in its order: numbers used twice in a list,
// logins used twice (compared as sign-in compares them), memberships,
// equivalences and rights of users or groups that are not in the file.
void CheckImportedRecords(const rights::TRechteDatei& file);

}  // namespace qxr
