/*
 * Tests how the window manager keeps its open list, the pause flag and the input-layer signal in
 * step, then how the common fade pattern behaves under it. ManagerKit supplies the bus, the pause
 * flag, a settable game state and the manager. The recording windows are plain objects that each
 * test registers by hand, while the fading windows live in the engine's world, register themselves
 * in Construct and need stepped frames for their fades to move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "kernel/WindowManager/IRefusingWindow.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/windows/WindowTestKit.h"
#include "tests/windows/RecordingWindow.h"

using namespace WindowsTest;
using Game::UI::Windows::IWindow;
using Game::UI::Windows::RecordingWindow;

namespace {
// Show, Hide and GetWindow pick a window by its type, so the tests need distinct types. Neither of
// these two derives from the other, so a lookup for one can't match the other.
struct PlainWindow : RecordingWindow {};
struct OtherWindow final : RecordingWindow {};
// The manager learns of a refusal through WasShowRefused. The answer is a plain flag, so a test
// can turn it over between two shows of the same object.
struct RefusingWindow final : RecordingWindow, Game::UI::Windows::IRefusingWindow {
  bool Refuse = true;
  bool WasShowRefused() const override { return Refuse; }
};
}  // namespace

TEST(WindowManager, AWindowShownTwiceIsListedTwiceAndOneHideRemovesBothAndTellsTheInputLayerOnce) {
  ManagerKit kit;
  PlainWindow window;
  OtherWindow other;
  kit.Manager.RegisterWindow(window);
  kit.Manager.RegisterWindow(other);
  kit.Manager.Show<PlainWindow>();
  kit.Manager.Show<PlainWindow>();
  kit.Manager.Show<OtherWindow>();
  EXPECT_EQ(kit.Manager.OpenedWindows, (std::vector<IWindow*>{&window, &window, &other}));
  // Every show sends its own true, the repeated one included, so three shows give three entries
  // although only two windows are open.
  EXPECT_EQ(kit.InputWindows, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(kit.PauseChanges, 1) << "an already set pause is not set again";

  kit.Manager.Hide<PlainWindow>();
  EXPECT_EQ(kit.Manager.OpenedWindows, (std::vector<IWindow*>{&other}));
  EXPECT_EQ(window.HideCount(), 1);
  EXPECT_EQ(kit.InputWindows.size(), 3u) << "a window is still open";
}

TEST(WindowManager, HidingTheLastWindowResumesTheGameOnlyInGameplayAndAlwaysTellsTheInputLayer) {
  // Each state gets a fresh kit, so neither a pause nor a signal left by one pass can colour the
  // next.
  for (GameState state : {GameState::Menu, GameState::Map, GameState::PreGameplay, GameState::Gameplay}) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(state));
    ManagerKit kit;
    PlainWindow window;
    kit.Manager.RegisterWindow(window);
    kit.Game.State = state;
    kit.Manager.Show<PlainWindow>();
    ASSERT_TRUE(kit.Pause.IsPaused());
    kit.Manager.Hide(window);
    // Gameplay expects the pause to be lifted; Menu, Map and PreGameplay expect it to stay set
    // after the last window has gone.
    EXPECT_EQ(kit.Pause.IsPaused(), state != GameState::Gameplay);
    EXPECT_EQ(kit.InputWindows, (std::vector<bool>{true, false}));
  }
}

TEST(WindowManager, ASceneUnloadHidesWhatShowsAndEmptiesTheOpenListWithoutTouchingThePauseOrTheInputLayer) {
  ManagerKit kit;
  PlainWindow shown;
  OtherWindow idle;
  kit.Manager.RegisterWindow(shown);
  kit.Manager.RegisterWindow(idle);
  kit.Manager.Show<PlainWindow>();
  // The count is taken after Show has set the pause, so the later comparison sees only what the
  // unload does.
  const int pauseChanges = kit.PauseChanges;
  kit.Bus.Fire(Game::Managers::SceneManager::Signals::SceneUnloadSignal{});
  EXPECT_EQ(shown.HideCount(), 1);
  EXPECT_EQ(idle.HideCount(), 0) << "only what is showing is hidden";
  EXPECT_TRUE(kit.Manager.OpenedWindows.empty());
  EXPECT_TRUE(kit.Pause.IsPaused());
  EXPECT_EQ(kit.PauseChanges, pauseChanges);
  EXPECT_EQ(kit.InputWindows, (std::vector<bool>{true}));
  EXPECT_NO_THROW(kit.Manager.GetWindow<PlainWindow>()) << "the windows stay registered";
}

TEST(WindowManager, GetWindowFindsTheFirstRegisteredWindowOfTheTypeOrABaseAndNamesAMissingType) {
  ManagerKit kit;
  // MakeWindow registers through Construct, so the order of these two lines is the order of
  // registration. With the base made first, the lookup for FadingWindow would give that one.
  auto& derived = kit.MakeWindow<DerivedFadingWindow>("Derived");
  auto& base = kit.MakeWindow<FadingWindow>("Base");
  EXPECT_EQ(&kit.Manager.GetWindow<FadingWindow>(), &derived) << "registered first, and it is a FadingWindow";
  EXPECT_EQ(&kit.Manager.GetWindow<DerivedFadingWindow>(), &derived);
  (void)base;
  try {
    kit.Manager.Show<OtherWindow>();
    FAIL() << "no OtherWindow is registered";
  } catch (const std::runtime_error& error) {
    // The message is checked in two pieces, which leaves open how the type name between them is
    // qualified.
    EXPECT_NE(std::string(error.what()).find("Window "), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("OtherWindow is not registered."), std::string::npos) << error.what();
  }
  EXPECT_THROW(kit.Manager.Hide<OtherWindow>(), std::runtime_error);
  EXPECT_TRUE(kit.Manager.OpenedWindows.empty());
}

TEST(WindowManager, AWindowThatIsNotRegisteredIsNotAskedToHideButLeavesTheOpenList) {
  ManagerKit kit;
  PlainWindow stranger;
  // The entry goes straight into the public list, past Show and past registration. That gives the
  // list a window the manager doesn't know, with no pause set and no signal sent.
  kit.Manager.OpenedWindows.push_back(&stranger);
  kit.Manager.Hide(stranger);
  EXPECT_EQ(stranger.HideCount(), 0);
  EXPECT_TRUE(kit.Manager.OpenedWindows.empty());
  // The list became empty, and that alone sends the false, though no true came before it.
  EXPECT_EQ(kit.InputWindows, (std::vector<bool>{false}));
}

TEST(WindowManager, ARefusedShowLeavesNoEntryNoPauseAndTellsTheInputLayerNothing) {
  ManagerKit kit;
  RefusingWindow window;
  kit.Manager.RegisterWindow(window);
  kit.Manager.Show<RefusingWindow>();
  EXPECT_EQ(window.ShowCount(), 1) << "it was asked";
  EXPECT_TRUE(kit.Manager.OpenedWindows.empty());
  EXPECT_FALSE(kit.Pause.IsPaused());
  EXPECT_TRUE(kit.InputWindows.empty());
  window.Refuse = false;
  kit.Manager.Show<RefusingWindow>();
  EXPECT_EQ(kit.Manager.OpenedWindows.size(), 1u);
  EXPECT_TRUE(kit.Pause.IsPaused());
}

TEST(WindowManager, ADestroyedWindowLeavesTheRegisteredAndTheOpenWindows) {
  ManagerKit kit;
  auto& doomed = kit.MakeWindow("Doomed");
  auto& survivor = kit.MakeWindow<DerivedFadingWindow>("Survivor");
  // This shows the doomed window: it was registered first, and the survivor, which is a
  // FadingWindow too, comes second in the lookup.
  kit.Manager.Show<FadingWindow>();
  kit.Manager.Show<DerivedFadingWindow>();
  ASSERT_EQ(kit.Manager.OpenedWindows.size(), 2u);
  kit.Core.engine->GetWorld().Destroy(doomed.GetGameObject());
  // The lists are checked after a frame has passed, so the test doesn't demand that the window
  // leaves them inside Destroy itself.
  kit.Step();
  EXPECT_EQ(kit.Manager.OpenedWindows, (std::vector<IWindow*>{&survivor}));
  EXPECT_EQ(&kit.Manager.GetWindow<FadingWindow>(), &survivor) << "the next FadingWindow is found";
  // Nothing reaches the gone window: an unload sweeps the survivor only.
  kit.Bus.Fire(Game::Managers::SceneManager::Signals::SceneUnloadSignal{});
  EXPECT_EQ(survivor.Hides, 1);
}

TEST(WindowCommon, AWindowFadesInAndOutAndCountsAsShowingUntilItsFadeOutHasEnded) {
  ManagerKit kit;
  auto& window = kit.MakeWindow("Window");
  // Neither the test nor FadingWindow adds this group itself, so it has to be on the object once
  // WindowCommon has been built over it.
  auto& group = *window.GetGameObject().Get<UI::CanvasGroup>();
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_FALSE(window.IsShowing());

  kit.Manager.Show<FadingWindow>();
  EXPECT_TRUE(window.IsShowing());
  EXPECT_TRUE(group.BlocksRaycasts());
  // The fade lasts 0.2 s, which is 12 frames at 1/60 s. Six frames stop it halfway, and ten more
  // make 16, past its end. The hide below uses the same counts.
  kit.Step(6);
  EXPECT_GT(group.Alpha(), 0);
  EXPECT_LT(group.Alpha(), 1);
  kit.Step(10);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);

  kit.Manager.Hide(window);
  kit.Step(6);
  EXPECT_TRUE(window.IsShowing()) << "fading out";
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  kit.Step(10);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  // The end step given to Close runs once, when the fade-out has run its full length.
  EXPECT_EQ(window.FadeEnds, 1);
}

TEST(WindowCommon, AShowDuringTheFadeOutCompletesItWithoutItsEndStepSoTheWindowStaysUp) {
  ManagerKit kit;
  auto& window = kit.MakeWindow("Window");
  auto& group = *window.GetGameObject().Get<UI::CanvasGroup>();
  kit.Manager.Show<FadingWindow>();
  kit.Step(20);
  kit.Manager.Hide(window);
  // Three of the fade-out's 12 frames leave it well short of its end, so the second show meets it
  // while it is running.
  kit.Step(3);
  kit.Manager.Show<FadingWindow>();
  EXPECT_EQ(window.FadeEnds, 0) << "the fade-out's end step did not run";
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  EXPECT_EQ(group.Alpha(), 0) << "it jumped to its end value";
  kit.Step(20);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_TRUE(window.IsShowing());
  // The count is read again after 20 frames, longer than either fade, which rules out an end step
  // that was merely late.
  EXPECT_EQ(window.FadeEnds, 0);
}

TEST(WindowCommon, ScreenTimeIsRoundedToTheNearestSecondWithHalvesToEven) {
  struct Case {
    double Seconds;
    int Rounded;
  };
  // The four halves are exact in binary, so they are true ties: 0.5 goes to 0 and 2.5 to 2, where
  // rounding halves up would give 1 and 3. The 2.51 case shows that anything past the half goes up
  // as usual.
  for (Case c : {Case{0.4, 0}, Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{2.51, 3}, Case{3.5, 4}, Case{7.49, 7}}) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(Game::UI::Windows::WindowCommon::RoundSeconds(c.Seconds), c.Rounded);
  }
}
