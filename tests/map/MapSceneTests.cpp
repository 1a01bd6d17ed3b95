// The packaged chapter map as the game loads it for a fresh profile: every stand built and drawn
// for the first selection, the strip scrolled to it, and a tap on a closed or the selected stand.
#include <gtest/gtest.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "map/LevelButton/UIComicsButton.h"
#include "tests/map/MapStandsKit.h"

using Game::Managers::GameManager::GameState;
using MapTest::MapKit;

namespace {

template <typename T>
T* On(MapKit& kit, const char* name) {
  auto* object = kit.Objects().FindByName(name);
  return object ? object->Get<T>() : nullptr;
}

}  // namespace

TEST(UILevelButton, TheFirstChaptersMapOpensOnLevelOneWithEveryStandDrawn) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Select(0, 0);
  kit.World->Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(kit.World->RunUntil([&] { return kit.World->engine->Scenes().IsLoaded("map_0") && kit.World->Scenes().IsReady(); }));
  kit.World->Step(30);

  auto* first = On<Game::UI::LevelButton::UILevelButton>(kit, "Level0");
  auto* second = On<Game::UI::LevelButton::UILevelButton>(kit, "Level1");
  auto* last = On<Game::UI::LevelButton::UILevelButton>(kit, "Level14");
  auto* bonus = On<Game::UI::BonusLevelButton::UiBonusLevelButton>(kit, "BonusStand");
  auto* comics = On<Game::UI::LevelButton::UIComicsButton>(kit, "Comics0");
  ASSERT_TRUE(first && second && last && bonus && comics);
  EXPECT_EQ(first->Level, 0);
  EXPECT_EQ(last->Level, 14);
  EXPECT_EQ(bonus->Level, kit.Settings().FirstBonusLevel);

  EXPECT_TRUE(MapKit::Shown(first->Current.Get()));
  EXPECT_TRUE(MapKit::Shown(first->Hero.Get()));
  EXPECT_EQ(MapKit::SpriteName(*first->Current.Get()), "Stand_Light");
  EXPECT_EQ(MapKit::SpriteName(*second->Enable.Get()), "Question");
  EXPECT_FALSE(MapKit::Shown(second->Current.Get()));
  // Built after the selected stand, the bonus stand still drew the first selection.
  EXPECT_EQ(MapKit::SpriteName(*bonus->Enable.Get()), "Question");
  EXPECT_TRUE(comics->IsOpen());
  EXPECT_EQ(first->Number.Get()->GetText(), "1.1");
  EXPECT_EQ(last->Number.Get()->GetText(), "1.15");

  auto* label = kit.Objects().FindByName("LevelLabel")->Get<UI::Text>();
  EXPECT_EQ(label->GetText(), kit.World->Resolve<Game::Localization::LocalizationSystem>()._("ui.window.level.lvl") + "1.1");

  // The first stand sits at the strip's left end: the strip is held at its limit, half its width.
  auto* content = kit.Objects().FindByName("Content")->Get<UI::RectTransform>();
  EXPECT_NEAR(content->AnchoredPosition().x, content->Size().x / 2, 0.5);
  EXPECT_GT(content->AnchoredPosition().x, 0);

  second->Button.Get()->Click();  // closed on a fresh profile
  kit.World->Step();
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 0);
  EXPECT_EQ(kit.World->Manager().GetCurrentState(), GameState::Map);

  first->Button.Get()->Click();  // the selected stand: the level starts
  kit.World->Step();
  EXPECT_EQ(kit.World->Manager().GetCurrentState(), GameState::LevelLoading);
}

TEST(UILevelButton, EveryChaptersMapHoldsItsOwnLevelsAndStands) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  const auto& s = kit.Settings();
  for (int chapter = 0; chapter < 5; ++chapter) {
    SCOPED_TRACE(chapter);
    const int first = chapter < 4 ? chapter * s.ChapterLength : s.LastBonusLevel + 1;
    kit.Select(chapter, first);
    if (kit.World->Manager().GetCurrentState() == GameState::Map) kit.World->Manager().RestartCurrentState();
    else kit.World->Manager().ChangeState(GameState::Map);
    const std::string scene = "map_" + std::to_string(chapter);
    ASSERT_TRUE(kit.World->RunUntil([&] { return kit.World->engine->Scenes().IsLoaded(scene) && kit.World->Scenes().IsReady(); }));
    kit.World->Step(2);
    auto* stand = On<Game::UI::LevelButton::UILevelButton>(kit, ("Level" + std::to_string(first)).c_str());
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->Number.Get()->GetText(), std::to_string(chapter + 1) + ".1");
    EXPECT_EQ(On<Game::UI::BonusLevelButton::UiBonusLevelButton>(kit, "BonusStand") != nullptr, chapter < 4);
  }
}
