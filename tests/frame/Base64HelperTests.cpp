/*
 * Checks that six bytes, 0x00 and 0xFF among them, encode without padding and decode back, and
 * that seven characters are refused.
 */
#include "frame/Helpers/Base64Helper.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Game::Helpers::Base64Helper;

TEST(Base64Helper, RoundTripsAndReportsMalformedTextAsARuntimeError) {
  const std::vector<uint8_t> bytes{0x00, 0x01, 0xFE, 0xFF, 'h', 'i'};
  EXPECT_EQ(Base64Helper::Base64Encode(bytes), "AAH+/2hp");
  EXPECT_EQ(Base64Helper::Base64Decode("AAH+/2hp"), bytes);
  EXPECT_THROW(Base64Helper::Base64Decode("AAH+/2h"), std::runtime_error);
}
