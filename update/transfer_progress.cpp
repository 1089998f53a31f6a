/*
 * Turns transfer events into the texts and percentages of a progress display. Each file is driven
 * as BeginFile, any number of Work calls, then EndFile. All of them end in Refresh, which rebuilds
 * fTexts from the bytes of finished files plus the current file's count and the time elapsed on
 * the injected clock. Work limits refreshes to one per kRefreshMs, except for a file's first event
 * and its completion.
 */
#include "update/transfer_progress.h"

#include <algorithm>
#include <cstdio>

namespace update {
namespace {

constexpr const char* kUnknown = "unbekannt";

// Share in whole percent, rounded down and capped at 100; a zero or negative whole gives 0, e.g.
// 50 of 200 gives 25.
int Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(100, part * 100 / whole));
}

}  // namespace

std::string FormatByteCount(std::int64_t bytes) {
  std::string digits = std::to_string(bytes);
  const std::ptrdiff_t firstDigit = bytes < 0 ? 1 : 0;
  // Dots go in from the right every three digits and stop before the first digit or the sign:
  // 1234567 becomes 1.234.567, -1234 becomes -1.234, and -123 stays as it is.
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > firstDigit; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

std::string FormatElapsed(std::int64_t milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  const std::int64_t seconds = milliseconds / 1000;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  std::string result = text;
  // Below one second the milliseconds are appended, so 750 gives 00:00:00.750, while 3725000 gives
  // 01:02:05.
  if (seconds == 0) {
    std::snprintf(text, sizeof text, ".%03lld", static_cast<long long>(milliseconds));
    result += text;
  }
  return result;
}

TTransferProgress::TTransferProgress(std::int64_t totalBytes, std::int64_t startMs)
    : fTotal(totalBytes), fStart(startMs), fLastRefresh(startMs) {
  fTexts.Remaining = kUnknown;
  fTexts.BytesPerSecond = kUnknown;
}

void TTransferProgress::BeginFile(std::int64_t fileBytes) {
  fFileBytes = fileBytes;
  fFileDone = 0;
  fFirstEventOfFile = true;
}

bool TTransferProgress::Work(std::int64_t done, std::int64_t nowMs) {
  fFileDone = done;
  const bool complete = fFileBytes > 0 && done >= fFileBytes;
  // Between events the texts stay as they are: with the last refresh at 100 and now at 115, 15 ms
  // is under the 20 ms step, so this returns false.
  if (!fFirstEventOfFile && !complete && nowMs - fLastRefresh < kRefreshMs) return false;
  fFirstEventOfFile = false;
  Refresh(nowMs);
  return true;
}

void TTransferProgress::EndFile(std::int64_t nowMs) {
  Refresh(nowMs);
  fFinishedBytes += fFileDone;
  fFileDone = 0;
  fFileBytes = 0;
}

void TTransferProgress::Refresh(std::int64_t nowMs) {
  fLastRefresh = nowMs;
  const std::int64_t elapsed = nowMs - fStart;
  const std::int64_t transferred = Transferred();
  fTexts.Elapsed = FormatElapsed(elapsed);
  fTexts.BytesTransferred = FormatByteCount(transferred);
  const std::int64_t wholeSeconds = elapsed / 1000;
  // Under one whole second the rate is scaled up from milliseconds, e.g. 1000 bytes in 400 ms
  // gives 2500. When elapsed is 0 the previous text, at first the unknown one, stays.
  if (wholeSeconds > 0)
    fTexts.BytesPerSecond = FormatByteCount(transferred / wholeSeconds);
  else if (elapsed > 0)
    fTexts.BytesPerSecond = FormatByteCount(transferred * 1000 / elapsed);
  // The estimate changes only when a whole second has passed.
  if (transferred > 0 && wholeSeconds != fLastSecond) {
    fLastSecond = wholeSeconds;
    // fLastSecond starts at -1, so the first refresh with bytes sets an estimate. The estimate is
    // elapsed times total over transferred, less elapsed: 2000 ms for 2500 of 10000 bytes gives
    // 8000 - 2000 = 6000 ms.
    fTexts.Remaining =
        FormatElapsed(static_cast<std::int64_t>(static_cast<double>(elapsed) * static_cast<double>(fTotal) /
                                                static_cast<double>(transferred)) -
                      elapsed);
  }
  fTexts.FilePercent = Percent(fFileDone, fFileBytes);
  fTexts.TotalPercent = Percent(transferred, fTotal);
}

}  // namespace update
