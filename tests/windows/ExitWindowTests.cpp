/*
 * Runs the two exit confirmations inside the booted game: how the argument given to Show picks
 * between leaving for the menu and quitting, and what the buttons and keys then do. A test builds
 * a kit, shows a window, clicks a button or fires a key signal, and reads the outcome from the
 * opened-window list, the active save storage, the game state and the engine's quit flag. Leaving
 * the opened-window list and vanishing are separate steps, the second taking frames, so the tests
 * call World.Step before looking at what is delayed.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/CountingPrefs.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/WindowManager/OpenAnimationComponent.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::ExitWindow::ExitSimpleWindow;
using Game::UI::Windows::ExitWindow::ExitWindow;
using Game::UI::Windows::PauseWindow::PauseWindow;
using EExitType = ExitWindow::EExitType;

namespace {

// The exit confirmations of the booted game, with the click sounds they play.
struct ExitKit : WindowsTest::CountedWorld {
  std::vector<std::string> Heard;
  // The handler holds this, so a kit has to stay where it was built. Being declared after Heard,
  // the subscriptions are also destroyed before it.
  std::vector<DI::Subscription> Listening;

  ExitKit() {
    Listening.push_back(World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this] { Heard.push_back("click"); }));
  }
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  // Without a type argument the simple variant is meant; the plain window has to be asked for by
  // name, as Exit<ExitWindow>().
  template <typename T = ExitSimpleWindow>
  T& Exit() {
    return World.Windows().GetWindow<T>();
  }
  // The name is that of a child of Panel, so "YesButton" is looked up as Panel/YesButton. The cast
  // goes across from the window interface to the component and throws std::bad_cast for a window
  // that is no component.
  UI::Button& ButtonOf(Game::UI::Windows::IWindow& window, const char* name) {
    auto& object = dynamic_cast<Engine::Component&>(window).GetGameObject();
    return *object.Find(std::string("Panel/") + name)->Get<UI::Button>();
  }
  std::string Text(const char* key) { return World.Resolve<Game::Localization::LocalizationSystem>()._(key); }
  GameState State() { return World.Manager().GetCurrentState(); }
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
};

}  // namespace

// ExitSimpleWindow derives from ExitWindow, so a lookup by the base type could match either; the
// null cast shows that it yields the plain one.
TEST(ExitWindow, ThePlainWindowRegistersFirstAndTheVariantDiffersOnlyInItsLabel) {
  ExitKit kit;
  auto& plain = kit.Exit<ExitWindow>();
  auto& simple = kit.Exit<ExitSimpleWindow>();
  EXPECT_EQ(dynamic_cast<ExitSimpleWindow*>(&plain), nullptr) << "a lookup of ExitWindow finds the plain one";
  auto label = [](ExitWindow& w) { return w.GetGameObject().Find("Panel/Label")->Get<UI::Text>()->GetText(); };
  auto header = [](ExitWindow& w) { return w.GetGameObject().Find("Panel/Header")->Get<UI::Text>()->GetText(); };
  EXPECT_EQ(label(plain), kit.Text("ui.window.exit.label"));
  EXPECT_EQ(label(simple), kit.Text("ui.window.exit.label_simple"));
  EXPECT_EQ(header(plain), kit.Text("ui.window.exit.header"));
  EXPECT_EQ(header(simple), kit.Text("ui.window.exit.header"));
  EXPECT_FALSE(plain.GetGameObject().ActiveSelf());
  EXPECT_FALSE(simple.GetGameObject().ActiveSelf());
}

// std::any is matched by exact type: {1} holds an int and not an EExitType, so it means Menu, just
// like a text or no argument at all.
TEST(ExitWindow, OnlyAnExitTypeArgumentChoosesTheGameAnythingElseMeansTheMenu) {
  ExitKit kit;
  struct Case {
    const char* Label;
    std::vector<std::any> Args;
    EExitType Type;
  } cases[] = {{"nothing", {}, EExitType::Menu},
               {"Game", {EExitType::Game}, EExitType::Game},
               {"Menu", {EExitType::Menu}, EExitType::Menu},
               {"the number of Game", {1}, EExitType::Menu},
               {"a text", {std::string("Game")}, EExitType::Menu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    kit.World.Windows().Show<ExitSimpleWindow>(c.Args);
    EXPECT_EQ(kit.Exit().ExitType(), c.Type);
    kit.World.Windows().Hide<ExitSimpleWindow>();
    // Five frames of 1/30 s, about 0.17 s, outlast the 0.1 s fade-out, so the next case opens a
    // window that is fully gone.
    kit.World.Step(5);
  }
}

// Chapters count from 0 and hold 15 levels: chapter 2 spans 30 to 44, hence 44 for its bonus level
// 61.
TEST(ExitWindow, YesFromThePauseMenuHidesBothAFrameLaterAndGoesToTheMapBonusLevelsBackToTheirChapter) {
  struct Case {
    const char* Label;
    int Level, Chapter;
    int LevelAfter;
  } cases[] = {{"an ordinary level stays current", 20, 1, 20},
               {"a chapter's bonus level goes back to the chapter's last level", 61, 2, 44},
               {"the last chapter's bonus level stays current", 73, 4, 73}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ExitKit kit;
    kit.Profile().SetCurrentLevel(c.Level);
    kit.Profile().SetCurrentChapter(c.Chapter);
    auto& windows = kit.World.Windows();
    windows.Show<PauseWindow>();
    kit.ButtonOf(windows.GetWindow<PauseWindow>(), "Exit").Click();
    ASSERT_EQ(windows.OpenedWindows.size(), 2u);
    // Drops the sounds made on the way here, so the Yes click is counted alone.
    kit.Heard.clear();
    kit.ButtonOf(kit.Exit(), "YesButton").Click();
    EXPECT_EQ(windows.OpenedWindows.size(), 2u) << "nothing yet";
    EXPECT_EQ(kit.Heard, std::vector<std::string>{"click"});
    // Yes puts the closing off by a frame; this one step closes both windows and changes the
    // state.
    kit.World.Step();
    EXPECT_TRUE(windows.OpenedWindows.empty());
    EXPECT_EQ(kit.Profile().GetCurrentLevel(), c.LevelAfter);
    EXPECT_EQ(kit.State(), GameState::Map);
    EXPECT_FALSE(kit.World.engine->IsQuitRequested());
  }
}

TEST(ExitWindow, YesForTheGameSavesEveryStorageBeforeQuittingAndNoOrCancelOnlyClose) {
  ExitKit kit;
  auto& windows = kit.World.Windows();
  for (const char* close : {"NoButton", "CancelButton", "Reject"}) {
    SCOPED_TRACE(close);
    windows.Show<ExitSimpleWindow>({EExitType::Game});
    if (std::string(close) == "Reject")
      kit.Key(PlayerActionTypes::Reject);
    else
      kit.ButtonOf(kit.Exit(), close).Click();
    EXPECT_TRUE(windows.OpenedWindows.empty());
    kit.World.Step(5);
    EXPECT_FALSE(kit.Exit().GetGameObject().ActiveSelf()) << "gone after its 0.1 s fade-out";
    EXPECT_FALSE(kit.World.engine->IsQuitRequested());
  }
  // A change that waits for the next state change's save.
  kit.Profile().SetCurrentLevel(33);
  // Counted after the level change, so a write made by SetCurrentLevel itself would not pass for
  // the save on quitting.
  const int saves = kit.Prefs.Saves;
  windows.Show<ExitSimpleWindow>({EExitType::Game});
  kit.Key(PlayerActionTypes::Accept);
  // Checked without a step: quitting is asked for while the key is handled, unlike the way to the
  // map, which waits a frame.
  EXPECT_TRUE(kit.World.engine->IsQuitRequested());
  EXPECT_GT(kit.Prefs.Saves, saves) << "written before the game goes";
}

TEST(ExitWindow, ItsFadeOutTakesATenthOfASecond) {
  ExitKit kit;
  auto& windows = kit.World.Windows();
  windows.Show<ExitSimpleWindow>();
  // Twelve frames, 0.4 s, give the opening time to finish before the fade-out is measured.
  kit.World.Step(12);
  windows.Hide<ExitSimpleWindow>();
  // Frames of 1/30 s: after three it has faded.
  kit.World.Step(2);
  // Two frames are 0.067 s, short of 0.1 s; two more make 0.133 s, past it.
  EXPECT_TRUE(kit.Exit().GetGameObject().ActiveSelf());
  kit.World.Step(2);
  EXPECT_FALSE(kit.Exit().GetGameObject().ActiveSelf());
}

TEST(ExitWindow, OnlyThePlainWindowsScopeHearsItsOpening) {
  ExitKit kit;
  auto& plain = kit.Exit<ExitWindow>();
  auto* animation = plain.GetGameObject().GetInChildren<Game::UI::Windows::OpenAnimationComponent>(true);
  ASSERT_NE(animation, nullptr) << "bound from among the window's children";
  EXPECT_FALSE(kit.World.Bus().IsDeclared<Game::UI::Windows::Signals::OpenWindowSignal>())
      << "declared in the window's own scope only";
  // The variant announces nothing and fails nothing.
  kit.World.Windows().Show<ExitSimpleWindow>();
  kit.World.Windows().Show<ExitWindow>();
  EXPECT_TRUE(plain.IsShowing());
}
