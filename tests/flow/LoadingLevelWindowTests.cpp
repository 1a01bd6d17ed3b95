/*
 * Checks the way from a loading level into play: the loading window, the briefing, the
 * tap-to-start overlay and the booster state. The first two tests drive a bare window against a
 * fake game manager that records state requests without carrying them out. The others boot a
 * headless world and send touches, so a tap travels through the input manager to a window's screen
 * or to the current game state. A load has to be marked complete with StartTapToContinueAnim
 * before a tap or gamepad input can close the loading window, and closing it that way asks for
 * PreGameplay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

using namespace FrameTest;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

namespace {

// Requests pile up in Asked while State stays as the test set it, so a test can tell what a window
// asked for from what the game would have done about it.
struct FakeGameManager final : Game::Managers::GameManager::IGameManager {
  GameState State = GameState::PreGameplay;
  std::vector<GameState> Asked;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState state) override { Asked.push_back(state); }
};

struct FakePad final : Game::Managers::GamepadInputManager::IGamepadActivity {
  bool Input = false;
  bool HadRecentInput() const override { return Input; }
};

// The game booted to the menu with the interface laid out and the game's own input manager, so taps
// reach the windows' screens and the game states through the headless back end.
struct TapWorld {
  FrameTestWorld World{Options()};
  TapWorld() {
    World.BootToMenu();
    using namespace Game::Managers::InputManager;
    // Bound after the boot, in place of the input manager the world came up with; whoever resolves
    // IInputManager from here on gets the touch one.
    World.App().Rebind<IInputManager>().FromInstance(World.Resolve<TouchInputManager>());
  }
  static WorldOptions Options() {
    WorldOptions options;
    options.WithSplashPictures = false;
    options.WithDrawing = true;
    return options;
  }
  // A touch that begins in one frame and ends in the next at the same spot. Next() holds the input
  // of the coming frame, so each phase is queued and then stepped on its own.
  void Tap(Engine::Vec2 at) {
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World.Step();
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World.Step();
  }
  static Engine::Vec2 CentreOf(Engine::GameObject& object) {
    // WorldRect gives a corner and a size: a rect at x 100 with width 40 has its centre at x 120.
    Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  LoadingLevelWindow& Loading() { return World.Windows().GetWindow<LoadingLevelWindow>(); }
  static constexpr Engine::Vec2 ScreenCentre{640, 360};
};

}  // namespace

TEST(LoadingLevelWindow, NothingClosesItBeforeTheLoadIsCompleteAndEveryLoadStartsIncomplete) {
  LoadingLevelWindow window;
  FakeGameManager manager;
  window.Construct(manager, nullptr);
  window.Show({std::any(2)});
  window.OnClickContinue();
  window.Hide();  // the window manager's sweep at a scene unload
  EXPECT_TRUE(window.IsShowing());
  // A refused Hide must not count as a hide either.
  EXPECT_EQ(window.HideCount(), 0);
  EXPECT_TRUE(manager.Asked.empty());

  // From here the load counts as complete, and the same OnClickContinue that was refused above
  // closes the window and makes its one state request.
  window.StartTapToContinueAnim();
  window.OnClickContinue();
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(manager.Asked, (std::vector<GameState>{GameState::PreGameplay}));

  // Showing the window again clears the completion of the previous load. Were it kept, the
  // continue below would close the window over a level that is still loading.
  window.Show({std::any(0)});
  EXPECT_FALSE(window.IsLoadingComplete()) << "the next level's load is a new one";
  window.OnClickContinue();
  EXPECT_TRUE(window.IsShowing());

  // CloseWithoutLevel gets past the completion check that held back OnClickContinue. Asked still
  // has the one request from the first load.
  window.CloseWithoutLevel();  // the level never came
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(manager.Asked.size(), 1u) << "and no briefing is asked for";
}

TEST(LoadingLevelWindow, GamepadInputContinuesWhileALevelLoadsAppliesItsBoostersOrWaitsInItsBriefing) {
  struct Case {
    GameState State;
    bool Input, Complete, Closes;
  };
  // The window closes when there is input, the load is complete and the state is PreGameplay,
  // BoosterApplying or LevelLoading. The other rows break one condition each: Gameplay and Menu by
  // their state, then a row without input, then one with the load incomplete.
  const Case cases[] = {
      {GameState::PreGameplay, true, true, true},     {GameState::BoosterApplying, true, true, true},
      {GameState::LevelLoading, true, true, true},    {GameState::Gameplay, true, true, false},
      {GameState::Menu, true, true, false},           {GameState::PreGameplay, false, true, false},
      {GameState::PreGameplay, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(c.State) + (c.Input ? " with input" : " without input") +
                 (c.Complete ? ", loaded" : ", loading"));
    LoadingLevelWindow window;
    FakeGameManager manager;
    manager.State = c.State;
    FakePad pad;
    pad.Input = c.Input;
    window.Construct(manager, &pad);
    window.Show({std::any(0)});
    if (c.Complete) window.StartTapToContinueAnim();
    // The pad is polled in Tick, so neither Show nor the completion closes the window by itself,
    // even with input already there.
    window.Tick();
    EXPECT_EQ(window.IsShowing(), !c.Closes);
    EXPECT_EQ(manager.Asked.size(), c.Closes ? 1u : 0u);
  }
  // Without a gamepad layer only taps continue.
  LoadingLevelWindow window;
  // The gamepad may be null. Tick then has nothing to react to, and a completed window stays open
  // until it is tapped.
  FakeGameManager manager;
  window.Construct(manager, nullptr);
  window.Show({std::any(0)});
  window.StartTapToContinueAnim();
  window.Tick();
  EXPECT_TRUE(window.IsShowing());
}

TEST(LoadingLevelWindow, ItsScreenShowsWithItAndATapOnItContinuesOnceTheLoadIsComplete) {
  TapWorld w;
  auto& loading = w.Loading();
  ASSERT_NE(loading.View(), nullptr);
  EXPECT_FALSE(loading.View()->ActiveSelf()) << "hidden from creation on";
  // The game is put into PreGameplay first, so the continue asks for the state it is already in.
  // The warning checked at the end is the trace that the request was made, since the state itself
  // cannot show it.
  w.World.Manager().ChangeState(GameState::PreGameplay);  // the briefing under it
  w.World.Windows().Show<LoadingLevelWindow>({std::any(0)});
  w.World.Step();
  EXPECT_TRUE(loading.View()->ActiveSelf());
  EXPECT_TRUE(loading.View()->Find("Loading")->ActiveSelf());
  EXPECT_FALSE(loading.View()->Find("TapToContinue")->ActiveSelf());

  w.Tap(TapWorld::ScreenCentre);
  EXPECT_TRUE(loading.IsShowing()) << "still loading";
  // The same tap at the same spot follows twice, before and after this call, so the completed load
  // is the one thing that makes the difference.
  loading.StartTapToContinueAnim();
  EXPECT_TRUE(loading.View()->Find("TapToContinue")->ActiveSelf());
  w.Tap(TapWorld::ScreenCentre);
  EXPECT_FALSE(loading.IsShowing());
  EXPECT_FALSE(loading.View()->ActiveSelf());
  EXPECT_EQ(w.World.Manager().GetCurrentState(), GameState::PreGameplay) << "the same tap does not start play";
  EXPECT_TRUE(w.World.Log->Contains(Engine::LogLevel::Warning, "Try to set state: PreGameplay, but it's already setted."));
}

TEST(BriefingWindow, ItsPlayOpensTheTapToStartOverlayAndTheNextTapStartsThePlay) {
  TapWorld w;
  auto& windows = w.World.Windows();
  auto& briefing = windows.GetWindow<BriefingWindow>();
  ASSERT_NE(briefing.View(), nullptr);
  w.World.Manager().ChangeState(GameState::PreGameplay);
  w.World.Step();
  ASSERT_TRUE(briefing.View()->ActiveSelf());
  auto* play = briefing.View()->Find("Panel/PlayButton");
  ASSERT_NE(play, nullptr);

  w.Tap({2, 2});  // beside Play, on the briefing's backdrop
  EXPECT_TRUE(briefing.IsShowing());
  EXPECT_EQ(w.World.Manager().GetCurrentState(), GameState::PreGameplay);

  w.Tap(TapWorld::CentreOf(*play));
  EXPECT_FALSE(briefing.IsShowing());
  EXPECT_FALSE(briefing.View()->ActiveSelf());
  auto& overlay = windows.GetWindow<PreGameplayWindow>();
  EXPECT_TRUE(overlay.IsShowing());
  // The manager's list is checked as well as the window: a briefing that merely hid its own screen
  // would report that it is not showing and could still be listed as open.
  const auto& open = windows.GetOpenedWindows();
  EXPECT_EQ(std::count(open.begin(), open.end(), &briefing), 0) << "closed through the window manager";
  EXPECT_EQ(w.World.Manager().GetCurrentState(), GameState::PreGameplay) << "the Play tap itself starts nothing";
  EXPECT_TRUE(w.World.Pause().IsPaused());

  // Only the Began phase is sent. The start of a touch is enough to begin play, without waiting
  // for the finger to lift, and it may land anywhere, here near the corner where the briefing's
  // backdrop ignored a tap before.
  w.World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, {2, 2}, {}});
  w.World.Step();
  EXPECT_EQ(w.World.Manager().GetCurrentState(), GameState::Gameplay) << "the first tap after the windows closed";
  EXPECT_FALSE(w.World.Pause().IsPaused());
  EXPECT_FALSE(overlay.IsShowing()) << "the briefing state hid the overlay as it ended";
}

TEST(BoosterApplyingState, TheLoadingWindowsContinueClosesItThereButOnlyTheAppliedBoostersLeadOnToTheBriefing) {
  TapWorld w;
  auto& game = w.World;
  game.Bus().DeclareSignal<Game::Managers::BonusManager::Signals::UpdateBonusSignal>();
  auto& loading = w.Loading();
  // The window is shown and completed before the state changes, so the tap below finds it ready to
  // close.
  game.Windows().Show<LoadingLevelWindow>({std::any(0)});
  loading.StartTapToContinueAnim();
  game.Manager().ChangeState(GameState::BoosterApplying);
  game.Step();
  ASSERT_EQ(game.Manager().GetCurrentState(), GameState::BoosterApplying);

  w.Tap(TapWorld::ScreenCentre);
  EXPECT_FALSE(loading.IsShowing()) << "the continue works while boosters apply";
  // Closing the window and changing the state are separate outcomes: the window goes, while its
  // request for PreGameplay is turned down with the warning below.
  EXPECT_EQ(game.Manager().GetCurrentState(), GameState::BoosterApplying);
  EXPECT_TRUE(game.Log->Contains(Engine::LogLevel::Warning,
                                 "The state BoosterApplying cannot be left yet; the change to PreGameplay is ignored"));

  // The signal works within the call. State and briefing are checked with no Step in between.
  game.Bus().Fire(Game::Managers::BoosterManager::Signals::BoostersStopAppliedSignal{});
  EXPECT_EQ(game.Manager().GetCurrentState(), GameState::PreGameplay);
  EXPECT_TRUE(game.Windows().GetWindow<BriefingWindow>().IsShowing());
}
