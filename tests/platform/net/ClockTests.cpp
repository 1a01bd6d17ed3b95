#include "platform/net/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

using Net::Clock;

TEST(Clock, NtpTimestampAgreesWithSecondsSince1900) {
  const double before = Clock::UtcSecondsSince1900();
  const uint64_t timestamp = Clock::NtpTimestampNow();
  const double after = Clock::UtcSecondsSince1900();
  // Until 2036 the NTP seconds field is the whole count since 1900.
  const double fromTimestamp =
      static_cast<double>(timestamp >> 32) + static_cast<double>(timestamp & 0xFFFFFFFFu) / 4294967296.0;
  EXPECT_GE(fromTimestamp, std::floor(before) - 1e-3);
  EXPECT_LE(fromTimestamp, after + 1e-3);
  // Well after 1970, in seconds since 1900.
  EXPECT_GT(before, static_cast<double>(Clock::SecondsFrom1900To1970) + 1.5e9);
}
