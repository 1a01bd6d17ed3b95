// The map's chapter arrows as their template places them, built in the packaged game over its real
// saves, level records and comics table: hidden where there is no chapter to go to, captioned with
// the target chapter, and a press that stores the next chapter at its first level and enters the map.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "map/Chapters/UIChapterMapSwitchButton.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Buttons::UIChapterMapSwitchButton;

struct MapChapterArrows : ::testing::Test {
  TempFolder Prefs;
  std::optional<LevelPlay::PackagedGame> Packaged;

  void SetUp() override {
    ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
    Packaged.emplace(FrameTest::BuiltContent::Get().Data(), Prefs.Path());
    ASSERT_TRUE(Packaged->BootToMenu());
  }
  FrameTest::FrameTestWorld& World() { return Packaged->World(); }
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  // The template placed on the menu's canvas now, built with the scene's services.
  Engine::GameObject& Place() {
    auto& engine = *World().engine;
    auto prefab = engine.GetAssets().LoadPrefab("prefabs/map/MapChapterArrows.json");
    auto* canvas = engine.GetWorld().FindByName("MenuCanvas");
    return engine.Builder().Instantiate(*prefab, canvas, std::nullopt);
  }
  static UIChapterMapSwitchButton& Arrow(Engine::GameObject& arrows, const char* name) {
    return *arrows.Find(name)->Get<UIChapterMapSwitchButton>();
  }
  static std::string Caption(Engine::GameObject& arrows, const char* name) {
    return arrows.Find(std::string(name) + "/Caption")->Get<UI::Text>()->GetText();
  }
};

TEST_F(MapChapterArrows, ShowOnlyTowardsAnOpenChapterAndAPressLoadsTheNextChaptersMap) {
  if (HasFatalFailure()) return;
  auto& fresh = Place();
  EXPECT_FALSE(fresh.Find("NextChapterArrow")->ActiveSelf()) << "chapter 1 is closed on a fresh profile";
  EXPECT_FALSE(fresh.Find("PreviousChapterArrow")->ActiveSelf()) << "there is nothing before chapter 0";
  EXPECT_EQ(Caption(fresh, "NextChapterArrow"), "Chapter 2");

  auto& records = World().Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  const std::string name =
      World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  for (int level = 0; level < 15; ++level) records.LevelCompleted(level, 3, 100, name, 20);
  auto& arrows = Place();
  auto& next = Arrow(arrows, "NextChapterArrow");
  ASSERT_TRUE(next.GetGameObject().ActiveSelf()) << "chapter 1 is open after the first 15 levels";
  EXPECT_EQ(next.CompletedBonusLevelsCount(), 0);

  next.Button.Get()->Click();
  EXPECT_EQ(Profile().GetCurrentChapter(), 1);
  EXPECT_EQ(Profile().GetCurrentLevel(), 15);
  EXPECT_EQ(World().Manager().GetCurrentState(), GameState::Comics) << "chapter 1's comics plays before its map";
  EXPECT_EQ(Profile().GetCurrentComics(), 1);
}

}  // namespace
