/*
 * Turns a TDateTime into local "YYYY-MM-DD HH:MM:SS" text, refusing values that are not finite or
 * lie outside the years 1 to 9999 before converting.
 */
#include "tools/qxr/date_text.h"

#include <cmath>
#include <cstdio>

namespace qxr {

namespace {
// 0001-01-01 and 10000-01-01 as TDateTime.
constexpr double kFirstDay = -693593.0;
constexpr double kPastLastDay = 2958466.0;
}  // namespace

std::optional<std::string> LocalDateTimeText(base::TDateTime value) {
  // The upper bound is exclusive, so the first moment of the year 10000 is already refused.
  if (!std::isfinite(value) || value < kFirstDay || value >= kPastLastDay) return std::nullopt;
  const std::tm tm = base::TmFromDateTime(value);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return std::string(text);
}

}  // namespace qxr
