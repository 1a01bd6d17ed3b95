/*
 * Pins how a game version's text is shortened, how its type decides the form given out, and which
 * defaults and numeric values the enumerations have.
 */
#include "frame/Configuration/VersionManagerInstaller.h"

#include <gtest/gtest.h>

using namespace Game::Configuration;

namespace {
VersionManagerInstaller::GameVersion Version(std::string text, GameVersionType type) {
  VersionManagerInstaller::GameVersion version;
  version.Version = std::move(text);
  version.VersionType = type;
  return version;
}
}  // namespace

// The text is cut at its last dot. Without a dot nothing is left, so "7" gives an empty text,
// while "1.2." loses only the empty part after the dot.
TEST(GameVersion, ShortVersionDropsTheLastPart) {
  struct Case { const char* version; const char* expected; };
  for (auto c : {Case{"2.0.15", "2.0"}, Case{"1.2.3", "1.2"}, Case{"1.2", "1"}, Case{"7", ""}, Case{"", ""},
                 Case{"1.2.", "1.2"}}) {
    EXPECT_EQ(Version(c.version, GameVersionType::QA).ShortVersion(), c.expected) << c.version;
  }
}

TEST(GameVersion, TypedVersionByVersionType) {
  EXPECT_EQ(Version("2.0.15", GameVersionType::QA).TypedVersion(), "2.0.15");
  EXPECT_EQ(Version("", GameVersionType::QA).TypedVersion(), "");
  EXPECT_EQ(Version("2.0.15", GameVersionType::Prod).TypedVersion(), "2.0");
  EXPECT_EQ(Version("2.0.15", GameVersionType::Stage).TypedVersion(), "2.0.15S");
  // A value other than the three above falls back to the full text, as QA does.
  EXPECT_EQ(Version("2.0.15", static_cast<GameVersionType>(7)).TypedVersion(), "2.0.15");
}

TEST(GameVersion, DefaultsAndEnumerationValues) {
  VersionManagerInstaller::GameVersion version;
  EXPECT_EQ(version.VersionType, GameVersionType::QA);
  EXPECT_EQ(version.BuildType, GameBuildType::Dalvo);
  // The numbers themselves are pinned, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(GameVersionType::Stage), 2);
  EXPECT_EQ(static_cast<int>(GameBuildType::All), 4);
}
