/*
 * Checks that Save takes a snapshot of the current values, and that a failing Save changes neither
 * that snapshot nor the count.
 */
#include <gtest/gtest.h>

#include "platform/storage/MemoryPlayerPrefs.h"

namespace {

TEST(MemoryPlayerPrefs, SaveKeepsWhatWasSetAndCounts) {
  Storage::MemoryPlayerPrefs prefs;
  prefs.SetString("data", "a");
  EXPECT_TRUE(prefs.Save());
  prefs.SetString("data", "b");
  EXPECT_EQ(prefs.Saved().at("data"), "a");
  prefs.SetSaveFails(true);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.Saved().at("data"), "a");
  EXPECT_EQ(prefs.SaveCount(), 1);
  EXPECT_EQ(prefs.GetString("data"), "b");
}

}  // namespace
