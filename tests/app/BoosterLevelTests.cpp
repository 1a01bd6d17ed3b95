// Level 2 of the packaged game started with the acceleration booster picked in the briefing row:
// the next start spends it, pops its icon in the middle of the scene and lets the play begin only
// once the icon has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/FXAdditionalWorker/FXAdditionalWorkerManager.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "hud/UIBooster/UIBooster.h"
#include "hud/UIBooster/UIBoosterSlot.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace {

using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::GameManager::GameState;
using LevelPlay::LevelTapper;
using LevelPlay::PackagedGame;

// Gives the point to tap for an interface object. The object must have a RectTransform, as the
// pointer is used unchecked.
Engine::Vec2 CentreOf(const Engine::GameObject& object) {
  const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(BoosterLevel2App, TheAccelerationPickedInTheBriefingPopsItsIconAtTheNextStartBeforeThePlay) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // An empty folder gives a new profile, so the booster count does not depend on earlier runs. It
  // is declared before the game and therefore outlives it.
  TempFolder prefsFolder;
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  FrameTest::FrameTestWorld& world = game.World();
  ASSERT_TRUE(game.StartLevel(2));
  // Both conditions are awaited, because the state alone does not tell that the scenes have
  // finished loading.
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::PreGameplay && world.Scenes().IsReady(); }));

  // The player picks the booster in the briefing's row, then leaves for the map.
  using Game::UI::Windows::BriefingWindow::BriefingWindow;
  using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
  LevelTapper finger(world, {});
  auto& loading = world.Windows().GetWindow<LoadingLevelWindow>();
  // A tap may come before the window takes it, so it is repeated up to ten times with a bounded
  // wait after each. The wait's result is ignored since the loop checks the window again; if it
  // never closes, the wait for the briefing below fails.
  for (int i = 0; i < 10 && loading.IsShowing(); ++i) {
    finger.Tap(CentreOf(*loading.GetGameObject().Find("ContinueButton")));
    world.RunUntil([&] { return !loading.IsShowing(); }, 60);
  }
  auto& briefing = world.Windows().GetWindow<BriefingWindow>();
  ASSERT_TRUE(world.RunUntil([&] { return briefing.IsShowing(); }, 120));
  Game::UI::UIBoosterSlot* slot = briefing.Boosters()->GetSlot(BoosterType::Acceleration);
  ASSERT_NE(slot, nullptr);
  auto& acceleration = world.Resolve<Game::Managers::BoosterManager::BoosterManager>().GetBooster(BoosterType::Acceleration);
  // The count is read before the start, so the later check compares with what the profile really
  // had: one owned must leave zero.
  const int owned = acceleration.Settings().CountBooster;
  ASSERT_GT(owned, 0) << "a new profile owns one";
  finger.Tap(CentreOf(slot->SelectButton()->GetGameObject()));
  // The game needs frames to handle the tap before the selection can be read.
  world.Step(2);
  ASSERT_TRUE(acceleration.IsSelected()) << "the tap picked it";
  // The test leaves by hiding the window and changing the state directly. The selection must
  // survive this trip to the map.
  world.Windows().Hide(briefing);
  world.Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Map && world.Scenes().IsReady(); }));

  // The next start of level 2: the booster step, its icon, then the briefing and the play.
  std::vector<GameState> states;
  // Minus one means that Gameplay was never reached, so a zero at the end proves that the handler
  // ran and counted no icons.
  int flyingAtGameplay = -1;
  // The subscription is held in a variable to keep it alive through the second start. The count is
  // taken inside the handler, at the moment of the change, because a later look could miss an icon
  // that had just gone.
  auto heard = world.Bus().Subscribe<Game::Managers::GameManager::Signals::GameStateChangedSignal>(
      [&](const Game::Managers::GameManager::Signals::GameStateChangedSignal& s) {
        states.push_back(s.NewGameState);
        if (s.NewGameState == GameState::Gameplay)
          flyingAtGameplay = game.Level().Resolve<Game::FX::FXAdditionalWorkerManager>().FlyingCount();
      });
  // Clears the lines of the first start, so the count of one below covers the second start alone.
  world.Log->Clear();
  ASSERT_TRUE(game.StartLevel(2));
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::BoosterApplying; }));
  // The booster is paid for by the time its step begins, before any icon shows.
  EXPECT_EQ(acceleration.Settings().CountBooster, owned - 1) << "spent at the start";
  for (int i = 0; i < 10 && loading.IsShowing(); ++i) {
    finger.Tap(CentreOf(*loading.GetGameObject().Find("ContinueButton")));
    world.RunUntil([&] { return !loading.IsShowing(); }, 60);
  }
  Engine::GameObject* boosters = game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject().Find("FXBoosters");
  ASSERT_NE(boosters, nullptr);
  Engine::GameObject* icon = nullptr;
  std::string sprite;
  // Waits for an active child and remembers it for the checks below; if several are active at
  // once, the last one is taken.
  ASSERT_TRUE(world.RunUntil([&] {
    for (Engine::GameObject* child : boosters->Children())
      if (child->ActiveSelf()) icon = child;
    return icon != nullptr;
  }, 300)) << "the booster's icon pops";
  EXPECT_EQ(world.Log->Count("Start booster Acceleration"), 1);
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::BoosterApplying);
  world.Step(3);
  // Without an image or a sprite the name stays empty, and the comparison fails instead of reading
  // a null pointer.
  if (auto* image = icon->GetInChildren<UI::Image>(true); image && image->GetSprite()) sprite = image->GetSprite()->Name();
  EXPECT_EQ(sprite, "Acceleration");
  // The icon is expected to be switched off, not destroyed, as the same pointer is read on every
  // frame of this wait.
  ASSERT_TRUE(world.RunUntil([&] { return !icon->ActiveSelf(); }, 120)) << "and goes";
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::BoosterApplying) << "the booster takes effect after its icon";

  ASSERT_TRUE(finger.StartPlay());
  EXPECT_EQ(flyingAtGameplay, 0) << "no icon is out when the play begins";
  // Stops here if too few changes were heard, which also makes the call to back() valid.
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states.back(), GameState::Gameplay);
  EXPECT_NE(std::find(states.begin(), states.end(), GameState::BoosterApplying), states.end());
  // The selection is used up with the booster, so another start would not spend one again by
  // itself.
  EXPECT_FALSE(acceleration.IsSelected());
}

}  // namespace
