#pragma once
#include <cstdint>

namespace Net {

// The device's wall clock in the terms network protocols use.
class Clock {
 public:
  // From 1900-01-01 00:00 UTC (the NTP epoch) to 1970-01-01 00:00 UTC.
  static constexpr uint64_t SecondsFrom1900To1970 = 2208988800ull;

  // The device's UTC time in seconds since 1900-01-01 00:00 UTC, with fractions.
  static double UtcSecondsSince1900();
  // The device's UTC time as a 64-bit NTP timestamp: whole seconds since 1900 (modulo 2^32) in the
  // high half, the binary fraction of a second in the low half.
  static uint64_t NtpTimestampNow();
};

}  // namespace Net
