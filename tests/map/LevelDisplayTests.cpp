// The map's label of the current level.
#include <gtest/gtest.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "map/LevelButton/LevelDisplay.h"
#include "tests/map/MapStandsKit.h"

using Game::UI::LevelDisplay::LevelDisplay;
using MapTest::MapKit;

// Chapters and places are stored from 0 and shown from 1: level 59 in chapter 3 is place 59 - 45 =
// 14 and reads "4.15". Chapter 4 counts from the level after the last bonus level.
TEST(LevelDisplay, NamesTheLevelByChapterAndPlaceOrTheChaptersBonusLevel) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& localization = kit.World->Resolve<Game::Localization::LocalizationSystem>();
  const std::string level = localization._("ui.window.level.lvl");
  auto bonus = [&](int chapter) { return localization._("ui.window.level.lvl.bonus", {std::to_string(chapter)}); };
  const auto& s = kit.Settings();
  struct Case {
    int Chapter, Level;
    std::string Text;
  } cases[] = {
      {0, 0, level + "1.1"},
      {0, 7, level + "1.8"},
      {3, 59, level + "4.15"},
      {0, s.FirstBonusLevel, bonus(1)},
      {3, s.LastBonusLevel, bonus(4)},
      {4, s.LastBonusLevel + 1, level + "5.1"},
      {4, s.LastBonusLevel + 7, level + "5.7"},
      {4, s.YurnBonusLevel, bonus(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // The level is selected before Construct, which fills in the label. The Text is on the object
    // by then, as it is not passed in.
    kit.Select(c.Chapter, c.Level);
    auto& object = kit.Objects().Create("Label");
    auto& text = object.Add<UI::Text>();
    auto& display = object.Add<LevelDisplay>();
    display.Construct(kit.Saves(), localization, kit.World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>());
    EXPECT_EQ(text.GetText(), c.Text);
  }
  // Without this, a missing translation that returned its own key would match itself in the cases
  // above.
  EXPECT_NE(level, "ui.window.level.lvl") << "the key has a text";
}
