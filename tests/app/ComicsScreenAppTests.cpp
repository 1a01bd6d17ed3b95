// The packaged comics screens played headless on a fresh profile, with taps on the screen: the
// first comics' caption, its skip into level 0, the seen mark kept in the stored profile, and the
// later showing and chapter 1's comics ending on the map.
#include <gtest/gtest.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;

struct ComicsScreen {
  FrameTest::FrameTestWorld& World;

  Game::Managers::SaveManager::ISaveStorage& Storage() {
    return *World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  // Enters the comics state with `comics` as the current comics; true once its scene is up.
  bool Enter(int comics) {
    Storage().SetCurrentComics(comics);
    World.Manager().ChangeState(GameState::Comics);
    const std::string scene = "comics_" + std::to_string(comics);
    const bool up = World.RunUntil([&] { return World.engine->Scenes().IsLoaded(scene) && World.Scenes().IsReady(); });
    if (!up)
      for (const auto& entry : World.Log->Entries()) ADD_FAILURE() << entry.Text;
    return up;
  }
  Engine::GameObject* Canvas() { return World.engine->GetWorld().FindByName("ComicsCanvas"); }
  std::string Caption() { return Canvas()->Find("Caption")->Get<UI::Text>()->GetText(); }
  // A press and its release in the next frame at the centre of the canvas's child.
  void Tap(const char* child) {
    const Engine::Rect r = Canvas()->Find(child)->Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World.Step();
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World.Step();
  }
  std::string Text(const char* key) { return World.Resolve<Game::Localization::LocalizationSystem>()._(key); }
};

}  // namespace

TEST(ComicsScreenApp, AFreshProfilesFirstComicsShowsItsFirstCaptionSkipsIntoLevel0AndStaysSeenAfterARestart) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefs;
  {
    LevelPlay::PackagedGame game(built.Data(), prefs.Path());
    ASSERT_TRUE(game.BootToMenu());
    ComicsScreen screen{game.World()};
    ASSERT_EQ(screen.Storage().GetCurrentComics(), 0) << "a fresh profile starts at the first comics";
    ASSERT_FALSE(screen.Storage().Has("comics_0"));
    ASSERT_TRUE(screen.Enter(0));
    EXPECT_EQ(screen.Caption(), screen.Text("comics.0.1"));
    EXPECT_EQ(screen.Caption(), "Far to the north lies a quiet green valley.");
    EXPECT_TRUE(screen.Storage().Get<bool>("comics_0", false)) << "seen from its start";
    // Its sounds, pictures and animations all load: nothing of the screen is reported.
    for (const auto& entry : game.World().Log->Entries()) {
      if (entry.Level < Engine::LogLevel::Warning) continue;
      EXPECT_TRUE(entry.Text.find("comics") == std::string::npos && entry.Text.find("Comics") == std::string::npos)
          << entry.Text;
    }
    // The next button moves to the second panel; skip ends the comics.
    screen.Tap("NextButton");
    ASSERT_TRUE(game.World().RunUntil([&] { return screen.Caption() == screen.Text("comics.0.2"); }, 30));
    screen.Tap("SkipButton");
    ASSERT_TRUE(game.World().RunUntil([&] { return game.World().Manager().GetCurrentState() != GameState::Comics; }, 120));
    EXPECT_EQ(game.World().Manager().GetCurrentState(), GameState::LevelLoading) << "a first viewing goes straight in";
    EXPECT_EQ(screen.Storage().GetCurrentLevel(), 0);
    EXPECT_TRUE(game.World().RunUntil([&] { return game.World().engine->Scenes().IsLoaded("level_0"); }, 600));
  }
  // The profile kept the mark: a later showing of the same comics ends on the map of its level.
  LevelPlay::PackagedGame game(built.Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  ComicsScreen screen{game.World()};
  EXPECT_TRUE(screen.Storage().Has("comics_0"));
  ASSERT_TRUE(screen.Enter(0));
  screen.Tap("SkipButton");
  ASSERT_TRUE(game.World().RunUntil([&] { return game.World().Manager().GetCurrentState() != GameState::Comics; }, 120));
  EXPECT_EQ(game.World().Manager().GetCurrentState(), GameState::Map);
  EXPECT_EQ(screen.Storage().GetCurrentChapter(), 0);
  EXPECT_EQ(screen.Storage().GetCurrentLevel(), 0);

  // Chapter 1's comics leads to level 15, whose pack is not on the device: its chapter's map.
  ASSERT_TRUE(screen.Enter(1));
  EXPECT_EQ(screen.Caption(), screen.Text("comics.1.1"));
  screen.Tap("SkipButton");
  ASSERT_TRUE(game.World().RunUntil([&] { return game.World().Manager().GetCurrentState() != GameState::Comics; }, 120));
  EXPECT_EQ(game.World().Manager().GetCurrentState(), GameState::Map);
  EXPECT_EQ(screen.Storage().GetCurrentChapter(), 1);
  EXPECT_EQ(screen.Storage().GetCurrentLevel(), 15);
  EXPECT_TRUE(screen.Storage().Has("comics_1"));
}
