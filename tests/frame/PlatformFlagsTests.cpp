/*
 * Pins how platform names turn into flags and how the flags combine as bits, which the object
 * destroyer depends on.
 */
#include "frame/Helpers/PlatformFlags.h"

#include <gtest/gtest.h>

using Game::Helpers::ParsePlatform;
using Game::Helpers::PlatformFlags;

TEST(PlatformFlags, ParsePlatformTable) {
  struct Case { const char* name; PlatformFlags expected; };
  // Names match exactly, including case, and a name that is not recognised falls back to Windows:
  // "android" does not give Android.
  for (auto c : {Case{"WindowsEditor", PlatformFlags::Windows}, Case{"WindowsPlayer", PlatformFlags::Windows},
                 Case{"OSXEditor", PlatformFlags::OSX}, Case{"OSXPlayer", PlatformFlags::OSX},
                 Case{"IPhonePlayer", PlatformFlags::IOS}, Case{"Android", PlatformFlags::Android},
                 Case{"Switch", PlatformFlags::Switch}, Case{"LinuxPlayer", PlatformFlags::Windows},
                 Case{"android", PlatformFlags::Windows}, Case{"", PlatformFlags::Windows}}) {
    EXPECT_EQ(ParsePlatform(c.name), c.expected) << c.name;
  }
}

TEST(PlatformFlags, FlagsCombine) {
  const PlatformFlags mobile = PlatformFlags::IOS | PlatformFlags::Android;
  // Scenes store the flags as plain numbers, so the value matters and not just the names.
  EXPECT_EQ(static_cast<int>(mobile), 6);
  EXPECT_EQ(mobile & PlatformFlags::Android, PlatformFlags::Android);
  EXPECT_EQ(mobile & ParsePlatform("OSXPlayer"), PlatformFlags::None);
}
