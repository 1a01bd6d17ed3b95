/*
 * Drives a loading window directly, mostly over a recording game manager, and checks its hints,
 * closing, progress bar and pulsing caption. Show begins a new load and StartTapToContinueAnim
 * marks it complete; from then on a click, a Hide or gamepad input can start the fade out. Clicks
 * act at once, while fades, gamepad input and the bar's following of a load need the world to be
 * stepped. The last test looks instead at the window the booted game made for itself.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "platform/core/AsyncOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/WindowManager/ButtonScaleAnimationComponent.h"

using namespace WindowsTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::SceneManager::Signals::LoadingLevelStartedSignal;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;

TEST(LoadingLevelWindow, TheHintKeyNumbersTheHintFromOneWithTwoDigitsAtLeast) {
  struct Case {
    int Index;
    const char* Key;
  };
  for (Case c : {Case{0, "hint_01"}, Case{8, "hint_09"}, Case{9, "hint_10"}, Case{10, "hint_11"}, Case{99, "hint_100"}}) {
    SCOPED_TRACE(c.Index);
    // Indices count from 0 and HintKey from 1, hence the + 1. Index 8 gives hint_09, index 9 needs
    // no padding, and index 99 grows to three digits.
    EXPECT_EQ(LoadingLevelWindow::HintKey(c.Index + 1), c.Key);
  }
  BootedWorld w;
  RecordingGameManager manager;
  auto& window = w.MakeLoadingWindow(manager, nullptr);
  // The hint index travels as a std::any; 3 is the fourth hint, hint_04.
  window.Show({std::any(3)});
  auto& texts = w.World.Resolve<Game::Localization::LocalizationSystem>();
  EXPECT_EQ(window.Description().GetText(), texts._("hint_04"));
  EXPECT_EQ(window.Caption().GetText(), texts._("ui.window.loadinglevel.loading"));

  // A value of the wrong type does not stop the window from showing: it falls back to index 0,
  // which is hint_01, and logs an error.
  window.Show({std::string("three")});
  EXPECT_EQ(window.Description().GetText(), texts._("hint_01"));
  EXPECT_TRUE(w.World.Log->Contains(Engine::LogLevel::Error,
                                    "LoadingLevelWindow: the hint index is not an int; hint 0 is shown"));
}

TEST(LoadingLevelWindow, NothingClosesItBeforeTheLoadIsCompleteThenItFadesOutOverEightTenthsOfASecond) {
  BootedWorld w;
  RecordingGameManager manager;
  auto& window = w.MakeLoadingWindow(manager, nullptr);
  auto& object = window.GetGameObject();
  EXPECT_TRUE(object.ActiveSelf()) << "active from its making";
  // Active but transparent, so being active says nothing about being shown; IsShowing is the one
  // to ask.
  EXPECT_EQ(w.Alpha(object), 0);
  EXPECT_FALSE(window.IsShowing());

  window.Show({std::any(2)});
  w.World.Step(w.FramesOf(0.3));
  EXPECT_FLOAT_EQ(w.Alpha(object), 1);
  // Both ways of closing are tried while the load is incomplete. Neither may dim the window or ask
  // for a state.
  window.ContinueButton().Click();
  window.Hide();  // the window manager's sweep at a scene unload
  w.World.Step();
  EXPECT_TRUE(window.IsShowing());
  EXPECT_FLOAT_EQ(w.Alpha(object), 1);
  EXPECT_TRUE(manager.Asked.empty());

  window.StartTapToContinueAnim();
  window.ContinueButton().Click();
  // The state is asked for at the click, before any frame of the fade has run.
  EXPECT_EQ(manager.Asked, (std::vector<GameState>{GameState::PreGameplay}));
  // 21 frames of a fade that takes 24.
  w.World.Step(w.FramesOf(0.7));
  EXPECT_TRUE(window.IsShowing()) << "for the whole fade";
  EXPECT_GT(w.Alpha(object), 0);
  // Another tap during the fade: transparent at once, and a new fade of its own.
  window.ContinueButton().Click();
  EXPECT_EQ(w.Alpha(object), 0);
  // 42 frames have now passed since the first click, more than one fade, yet the window is still
  // up because the second click started the count again. The 6 frames that follow bring the new
  // fade to 27, past its 24.
  w.World.Step(w.FramesOf(0.7));
  EXPECT_TRUE(window.IsShowing());
  EXPECT_TRUE(object.ActiveSelf());
  w.World.Step(w.FramesOf(0.2));
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(object.ActiveSelf());

  window.Show({std::any(0)});
  EXPECT_FALSE(window.IsLoadingComplete()) << "the next level's load is a new one";
  window.ContinueButton().Click();
  // The two requests are the first click and the repeated click during the fade. The click just
  // made, on an incomplete load, adds none.
  EXPECT_EQ(manager.Asked.size(), 2u);
  window.CloseWithoutLevel();  // the level never came
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(manager.Asked.size(), 2u) << "and no briefing is asked for";
}

TEST(LoadingLevelWindow, GamepadInputContinuesWhileALevelLoadsAppliesItsBoostersOrWaitsInItsBriefing) {
  struct Case {
    GameState State;
    bool Pad, Input, Complete, Closes;
  };
  // The first three rows meet every condition and differ in state. The others each break one: the
  // state twice, then the input, the completed load and the gamepad layer.
  const Case cases[] = {
      {GameState::PreGameplay, true, true, true, true},     {GameState::BoosterApplying, true, true, true, true},
      {GameState::LevelLoading, true, true, true, true},    {GameState::Gameplay, true, true, true, false},
      {GameState::Menu, true, true, true, false},           {GameState::PreGameplay, true, false, true, false},
      {GameState::PreGameplay, true, true, false, false},   {GameState::PreGameplay, false, true, true, false},
  };
  BootedWorld w;
  for (const auto& c : cases) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(c.State) + (c.Pad ? "" : " without a gamepad layer") +
                 (c.Input ? " with input" : " without input") + (c.Complete ? ", loaded" : ", loading"));
    RecordingGameManager manager;
    manager.State = c.State;
    FakePad pad;
    pad.Input = c.Input;
    auto& window = w.MakeLoadingWindow(manager, c.Pad ? &pad : nullptr);
    window.Show({std::any(0)});
    if (c.Complete) window.StartTapToContinueAnim();
    w.World.Step();
    EXPECT_EQ(manager.Asked.size(), c.Closes ? 1u : 0u) << "asked for the briefing as it closes";
    w.World.Step(w.FramesOf(0.9));
    // 27 frames would outlast one 24-frame fade, but input held down starts it anew. Every closing
    // row has input, so all rows expect the window to be up here; the rows part after the input is
    // released.
    EXPECT_EQ(window.IsShowing(), !c.Closes || c.Input) << "held input keeps restarting the fade";
    pad.Input = false;
    w.World.Step(w.FramesOf(0.9));
    EXPECT_EQ(window.IsShowing(), !c.Closes);
    // The world is shared by all rows, while this window was built over a manager and pad that end
    // with the loop body, so it must go before they do.
    w.World.engine->GetWorld().DestroyImmediate(window.GetGameObject());
  }
}

TEST(LoadingLevelWindow, TheBarFollowsTheLoadItWasToldOfAndFillsAtTheTap) {
  BootedWorld w;
  RecordingGameManager manager;
  auto& window = w.MakeLoadingWindow(manager, nullptr);
  auto& bar = window.ProgressBar();
  auto& bus = w.World.Bus();

  window.Show({std::any(0)});
  // A marker value set by hand shows whether the window writes to the bar: here it must be
  // overwritten with 0, and after a signal without an operation it must survive.
  bar.SetFillAmount(0.5f);
  w.World.Step();
  EXPECT_EQ(bar.FillAmount(), 0) << "no load was announced since the Show";

  bus.Fire(LoadingLevelStartedSignal{});  // a load without an operation
  bar.SetFillAmount(0.25f);
  w.World.Step();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f) << "left as it is";

  auto load = std::make_shared<Engine::AsyncOperation>();
  // The test keeps its share of the operation, so progress set later reaches the bar on the next
  // step.
  bus.Fire(LoadingLevelStartedSignal{load});
  load->SetProgress(0.4f);
  w.World.Step();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
  load->Complete();
  w.World.Step();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1);

  // The bar stood at 1 from the last load, and a signal without an operation leaves it alone, so
  // the 0 comes from the new Show.
  window.Show({std::any(0)});
  bus.Fire(LoadingLevelStartedSignal{});
  w.World.Step();
  EXPECT_EQ(bar.FillAmount(), 0);
  window.StartTapToContinueAnim();
  window.ContinueButton().Click();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1) << "the tap fills it";
}

TEST(LoadingLevelWindow, OnePromptPulsesALanguageChangeBringsBackTheLoadingCaptionAndTheFadeOutStopsIt) {
  BootedWorld w;
  RecordingGameManager manager;
  auto& window = w.MakeLoadingWindow(manager, nullptr);
  auto& texts = w.World.Resolve<Game::Localization::LocalizationSystem>();
  auto& caption = window.Caption();
  window.Show({std::any(0)});
  window.StartTapToContinueAnim();
  window.StartTapToContinueAnim();
  EXPECT_EQ(caption.GetText(), texts._("ui.window.pregameplaymobile.text"));
  // Kill returns how many tweens it ended: 1 after two starts means they did not stack. It also
  // removes the pulse, so the prompt is started again below.
  EXPECT_EQ(w.World.tweens->Kill(caption), 1) << "a single pulse runs on the caption";

  window.StartTapToContinueAnim();
  // The pulse takes a second down to about 0.45 alpha and a second back to 1, then repeats; half a
  // second later it is on its way down again.
  w.World.Step(w.FramesOf(1));
  EXPECT_NEAR(caption.GetColor().a, 0.45f, 0.05f);
  w.World.Step(w.FramesOf(1));
  EXPECT_NEAR(caption.GetColor().a, 1, 0.05f);
  w.World.Step(w.FramesOf(0.5));
  EXPECT_LT(caption.GetColor().a, 0.9f) << "and again";

  texts.SelectAsset("de");
  EXPECT_EQ(caption.GetText(), texts._("ui.window.loadinglevel.loading"));
  EXPECT_TRUE(window.IsPulsing()) << "the pulse goes on";

  // Hide works here because the load is complete. Thirty frames cover the 24-frame fade, after
  // which the caption must be opaque again with no tween left, or the next Show would begin half
  // faded.
  window.Hide();
  w.World.Step(w.FramesOf(1));
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(window.IsPulsing());
  EXPECT_EQ(caption.GetColor().a, 1);
  EXPECT_FALSE(w.World.tweens->IsTweening(caption));

  window.Show({std::any(1)});
  w.World.Step(w.FramesOf(0.5));
  EXPECT_FALSE(window.IsPulsing()) << "steady until its own load completes";
  EXPECT_EQ(caption.GetColor().a, 1);
}

TEST(LoadingLevelWindow, TheGamesLoadingScreenHangsUnderLevelLoadActiveAndInvisibleWithAPressedPrompt) {
  BootedWorld w;
  auto& window = w.World.Windows().GetWindow<LoadingLevelWindow>();
  ASSERT_NE(window.GetGameObject().Parent(), nullptr);
  EXPECT_EQ(window.GetGameObject().Parent()->Name(), "LevelLoad");
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  EXPECT_FALSE(window.IsShowing());
  // A press squeezes the prompt, not the screen-wide button: a tap at the screen's edge still ends
  // on the button it began on.
  auto* press = window.ContinueButton().GetGameObject().Get<Game::UI::Windows::ButtonScaleAnimationComponent>();
  ASSERT_NE(press, nullptr);
  // Compared by address: the animation's target must be the caption's own object.
  EXPECT_EQ(press->TargetTransform.Get(), &window.Caption().GetGameObject());
}
