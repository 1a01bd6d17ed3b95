/*
 * Converts the system clock's time since 1970 into time since 1900, as a floating-point number or
 * as an NTP timestamp.
 */
#include "platform/net/Clock.h"

#include <chrono>

namespace Net {

namespace {
std::chrono::nanoseconds SinceUnixEpoch() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
}
}  // namespace

double Clock::UtcSecondsSince1900() {
  return std::chrono::duration<double>(SinceUnixEpoch()).count() + static_cast<double>(SecondsFrom1900To1970);
}

uint64_t Clock::NtpTimestampNow() {
  const int64_t ns = SinceUnixEpoch().count();
  // Rounds down before 1970 too: -1 ns gives second -1 and 999'999'999 ns.
  const int64_t wholeSeconds = ns >= 0 ? ns / 1'000'000'000 : (ns - 999'999'999) / 1'000'000'000;
  const uint64_t nanos = static_cast<uint64_t>(ns - wholeSeconds * 1'000'000'000);
  const uint64_t seconds = static_cast<uint64_t>(wholeSeconds + static_cast<int64_t>(SecondsFrom1900To1970));
  // nanos is below 2^30, so the shift fits in 64 bits. Half a second gives 0x80000000.
  const uint64_t fraction = (nanos << 32) / 1'000'000'000ull;
  return (seconds << 32) | (fraction & 0xFFFFFFFFull);
}

}  // namespace Net
