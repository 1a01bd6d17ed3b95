/*
 * Plays the packaged game through the way into level 0, with simulated touches and the game's own
 * windows. A shared fixture boots to the menu, starts the level and steps frames until the
 * briefing state is reached with the scene loaded. One test goes on through the loading screen,
 * briefing and prompt into play, another taps during the load and then cancels to the map, and the
 * last holds a finger on a goal for its tooltip. The order matters, since the loading screen
 * covers the briefing and has to be tapped away first. Each RunUntil has a frame limit, so a state
 * that never comes fails there.
 */
#include <gtest/gtest.h>

#include "frame/Localization/LocalizationSystem.h"
#include "hud/Tooltips/UITooltipWindow.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/GoalManager/IGoal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"
#include "windows/BriefingWindow/BrifingGoals.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

namespace {

// Level 0 started from the packaged game's menu, up to its briefing state with the windows up.
struct LevelWayIn {
  // Members are built in this order and destroyed in reverse: the folder exists before the game
  // takes its path and outlives the game, and Finger comes last because it needs the game's world.
  TempFolder Prefs;
  LevelPlay::PackagedGame Game{FrameTest::BuiltContent::Get().Data(), Prefs.Path()};
  LevelPlay::LevelTapper Finger{Game.World(), {}};

  // Stops at the first step that fails, so the level is not started without built content and a
  // menu. The state alone is not enough to wait for: the scene manager must also be ready and
  // level_0 loaded.
  bool Start() {
    if (!FrameTest::BuiltContent::Get().Ok() || !Game.BootToMenu() || !Game.StartLevel(0)) return false;
    return World().RunUntil([&] {
      return State() == GameState::PreGameplay && World().Scenes().IsReady() && World().engine->Scenes().IsLoaded("level_0");
    }, 1200);
  }
  FrameTest::FrameTestWorld& World() { return Game.World(); }
  GameState State() { return World().Manager().GetCurrentState(); }
  LoadingLevelWindow& Loading() { return World().Windows().GetWindow<LoadingLevelWindow>(); }
  BriefingWindow& Briefing() { return World().Windows().GetWindow<BriefingWindow>(); }
  PreGameplayWindow& Prompt() { return World().Windows().GetWindow<PreGameplayWindow>(); }
  // WorldRect gives a corner and a size, so half the size is added: x 10 with width 40 gives 30.
  // The object must have a RectTransform, as the result is dereferenced unchecked.
  static Engine::Vec2 CentreOf(Engine::GameObject& object) {
    Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  Engine::Vec2 PlayPoint() { return CentreOf(*Briefing().GetGameObject().Find("Panel/PlayButton")); }
  static constexpr Engine::Vec2 Corner{2, 2};
};

}  // namespace

TEST(LevelWayIn, Level0LoadsBehindTheLoadingScreenAndItsBriefingsPlayAndATapLeadIntoThePlay) {
  LevelWayIn w;
  ASSERT_TRUE(w.Start()) << FrameTest::BuiltContent::Get().Output();
  auto& world = w.World();
  EXPECT_TRUE(w.Loading().IsShowing()) << "the old scene's unload left it up";
  EXPECT_TRUE(w.Loading().IsLoadingComplete());
  EXPECT_TRUE(w.Briefing().IsShowing()) << "under it";
  EXPECT_TRUE(world.Pause().IsPaused());

  // The briefing shows level 0's caption and its goal with the goal's icon from the atlas.
  auto& texts = world.Resolve<Game::Localization::LocalizationSystem>();
  // Level index 0 is shown to the player as "1.1", passed as the argument of the localized
  // caption.
  EXPECT_EQ(w.Briefing().LevelNumText().GetText(), texts._("ui.window.briefing.level", {"1.1"}));
  const auto& slots = w.Briefing().GoalList().Slots();
  // An assert rather than an expect, because front() on an empty vector is undefined behaviour.
  ASSERT_FALSE(slots.empty());
  auto& slot = *slots.front();
  EXPECT_TRUE(slot.GetGameObject().ActiveSelf());
  ASSERT_NE(slot.Goal(), nullptr);
  EXPECT_EQ(slot.Count().GetText(), std::to_string(slot.Goal()->GetTotalCount()));
  ASSERT_NE(slot.Icon().GetSprite(), nullptr) << "the goal's icon arrived";
  EXPECT_EQ(slot.Icon().GetSprite()->Name(), slot.Goal()->GetGoalIcon());
  // Level 0 fills just the first slot; the spare ones in the list must be inactive.
  for (size_t i = 1; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->GetGameObject().ActiveSelf());

  // A tap on the prompt fades the loading screen; it shows until the fade has ended.
  w.Finger.Tap(LevelWayIn::Corner);
  EXPECT_TRUE(w.Loading().IsShowing());
  // Closing the loading screen asks for the briefing state, which the game is already in, so the
  // state does not move.
  EXPECT_EQ(w.State(), GameState::PreGameplay);
  ASSERT_TRUE(world.RunUntil([&] { return !w.Loading().IsShowing(); }, 60));
  EXPECT_FALSE(w.Loading().GetGameObject().ActiveSelf());

  // Play shows the prompt in the same frame; the briefing fades under it.
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, w.PlayPoint(), {}});
  world.Step();
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, w.PlayPoint(), {}});
  world.Step();
  EXPECT_TRUE(w.Prompt().IsShowing());
  EXPECT_TRUE(w.Briefing().IsShowing()) << "fading out";
  // A tap before the briefing's fade has ended starts nothing.
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, LevelWayIn::Corner, {}});
  world.Step();
  // Checked between press and release as well, so neither half of the early tap may start the
  // level.
  EXPECT_EQ(w.State(), GameState::PreGameplay);
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, LevelWayIn::Corner, {}});
  world.Step();
  ASSERT_TRUE(world.RunUntil([&] { return !w.Briefing().IsShowing(); }, 30));

  // The same corner tap that did nothing before now starts play; what has changed is that the
  // briefing's fade is over.
  w.Finger.Tap(LevelWayIn::Corner);
  EXPECT_EQ(w.State(), GameState::Gameplay);
  EXPECT_TRUE(world.Windows().OpenedWindows.empty());
  EXPECT_FALSE(world.Pause().IsPaused());
  EXPECT_FALSE(w.Prompt().IsShowing());
}

TEST(LevelWayIn, TapsBeforeThePromptDoNothingAndTheBriefingsCancelLeadsToTheMenuScene) {
  LevelWayIn w;
  ASSERT_TRUE(w.Game.BootToMenu());
  ASSERT_TRUE(w.Game.StartLevel(0));
  auto& world = w.World();
  // Tapping all through the load: the screen stays up until the level is ready.
  while (w.State() == GameState::LevelLoading) {
    // The state is read again after the tap because the tap can itself carry the game out of
    // LevelLoading, and the inner check holds just for the load.
    w.Finger.Tap(LevelWayIn::Corner);
    if (w.State() == GameState::LevelLoading) {
      EXPECT_TRUE(w.Loading().IsShowing());
    }
  }
  // Leaving LevelLoading does not yet mean the scene is there, so the closing tap waits for the
  // scene as well.
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady() && world.engine->Scenes().IsLoaded("level_0"); }, 600));
  EXPECT_TRUE(w.Loading().IsShowing());
  w.Finger.Tap(LevelWayIn::Corner);
  ASSERT_TRUE(world.RunUntil([&] { return !w.Loading().IsShowing(); }, 60)) << "a tap after the level came closes it";
  auto* cancel = w.Briefing().GetGameObject().Find("Panel/CancelButton");
  ASSERT_NE(cancel, nullptr);
  w.Finger.Tap(LevelWayIn::CentreOf(*cancel));
  EXPECT_EQ(w.State(), GameState::Map);
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady() && world.engine->Scenes().IsLoaded("map_0"); }, 600));
  // The map replaces the level's scene rather than being loaded beside it.
  EXPECT_FALSE(world.engine->Scenes().IsLoaded("level_0"));
  EXPECT_FALSE(w.Briefing().IsShowing());
  EXPECT_FALSE(world.Log->Contains(Engine::LogLevel::Warning,
                                   "MapState: the stored chapter 0 has no map"));
}

TEST(LevelWayIn, AFingerHeldOnTheBriefingsGoalShowsItsTooltipBesideItUntilItLifts) {
  LevelWayIn w;
  ASSERT_TRUE(w.Start()) << FrameTest::BuiltContent::Get().Output();
  auto& world = w.World();
  w.Finger.Tap(LevelWayIn::Corner);
  ASSERT_TRUE(world.RunUntil([&] { return !w.Loading().IsShowing(); }, 60));

  auto& panel = world.Resolve<Game::UI::Tooltip::UITooltipWindow>();
  Engine::GameObject& box = *panel._tooltipObject.Get();
  auto& slot = *w.Briefing().GoalList().Slots().front();
  const Engine::Vec2 at = LevelWayIn::CentreOf(slot.GetGameObject());
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
  // With frames of 1/30 s, four steps are about 0.13 s, well short of the half second. The 30
  // frames allowed next make one more second, enough to pass it.
  world.Step(4);
  EXPECT_FALSE(box.ActiveSelf()) << "not before half a second";
  ASSERT_TRUE(world.RunUntil([&] { return box.ActiveSelf(); }, 30));
  auto& texts = world.Resolve<Game::Localization::LocalizationSystem>();
  EXPECT_EQ(panel._infoText->GetText(), texts._("ui.window.tooltip.goal.food"));
  // The tooltip takes the icon's x and y but has z set to 0, so the expected point is built by
  // hand instead of comparing whole positions.
  const Engine::Vec3 icon = slot.Icon().GetGameObject().Position();
  EXPECT_EQ(box.Position(), (Engine::Vec3{icon.x, icon.y, 0})) << "a point of the global canvas, as it is";

  // The release comes at the point of the press, so it is the lift and not a movement that ends
  // the tooltip. The briefing must still be showing afterwards.
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
  ASSERT_TRUE(world.RunUntil([&] { return !box.ActiveSelf(); }, 30)) << "faded out after the release";
  EXPECT_TRUE(w.Briefing().IsShowing()) << "holding a goal plays nothing";
}
