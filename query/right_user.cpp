/*
 * Gives a user record a C-callable interface. TRightUser holds a copy of the record behind a
 * static vtable whose methods read that copy. QueryInterface always refuses, and AddRef and
 * Release return -1 without counting, because the library keeps these objects itself.
 */
#include "query/right_user.h"

#include <algorithm>
#include <cstring>

#include "query/caller_text.h"
#include "query/entry.h"

namespace {

query::TRightUser& Self(IRightUser* self) { return *static_cast<query::TRightUser*>(self); }

RQ_UNKNOWN_METHOD std::int32_t QueryInterface(IRightUser*, const RQ_GUID*, void** obj) {
  // A null output address is tolerated, and the call still refuses.
  if (obj != nullptr) *obj = nullptr;
  return RQ_E_NOINTERFACE;
}

RQ_UNKNOWN_METHOD std::int32_t NoReferenceCount(IRightUser*) { return -1; }

}  // namespace

extern "C" {

std::int32_t rq_IRightUser_GetID(IRightUser* self) { return Self(self).Record.ID; }

// Writes a length-prefixed string with no zero byte: the name, in the caller's encoding, is cut to
// 255 bytes, so "Meier" gives 5 followed by the five bytes.
void rq_IRightUser_GetBez(IRightUser* self, unsigned char* S) {
  if (S == nullptr) return;
  char text[256];
  const std::size_t n = query::CopyToBuffer(query::ToCaller(Self(self).Record.Bez), text, sizeof text);
  S[0] = static_cast<unsigned char>(n);
  std::memcpy(S + 1, text, n);
}

}  // extern "C"

RQ_DECLARE_THUNK(IRightUser_GetID);
RQ_DECLARE_THUNK(IRightUser_GetBez);

namespace {

const IRightUserVtbl kRightUserVtbl = {
    &QueryInterface,
    &NoReferenceCount,
    &NoReferenceCount,
    RQ_METHOD_SLOT(decltype(IRightUserVtbl::GetID), IRightUser_GetID),
    RQ_METHOD_SLOT(decltype(IRightUserVtbl::GetBez), IRightUser_GetBez),
};

}  // namespace

namespace query {

TRightUser::TRightUser(const rights::TFIUser& record) : IRightUser{&kRightUserVtbl}, Record(record) {}

}  // namespace query
