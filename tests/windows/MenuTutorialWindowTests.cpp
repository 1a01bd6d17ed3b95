/*
 * Runs the menu's tutorial window in a booted world and checks what it does to the widget it
 * teaches, from the lift to the return. Show hands the window an id and the widget; the window
 * takes the widget under its own transform through SetParent and gives it back through ResetObject
 * when closed. Sounds and play-button signals are collected from the menu's bus for comparison.
 * The active save storage holds the mark of an id already seen, which decides whether a later Show
 * of that id has any effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/MenuTutorialWindow/ITutorialObject.h"
#include "windows/MenuTutorialWindow/MenuTutorialWindow.h"

namespace {

using Game::Managers::AudioManager::EUIAudioClip;
using Game::UI::Windows::MenuTutorialWindow::ITutorialObject;
using Game::UI::Windows::MenuTutorialWindow::MenuTutorialWindow;

// One string serves twice: it is the localization key of the text shown and the key of the saved
// "already seen" mark.
constexpr const char* Id = "ui.window.menututorial.star_chest";

// A widget of the menu that remembers how it was lifted and put back.
struct Widget final : ITutorialObject {
  Engine::GameObject* Object = nullptr;
  Engine::GameObject* OldParent = nullptr;
  int Resets = 0;
  // Needs an earlier SetParent, since OldParent is null until then. Resets lets a test see that
  // the widget came back exactly once.
  void ResetObject() override {
    Object->SetParent(OldParent, false);
    ++Resets;
  }
  void SetParent(Engine::GameObject& parent) override {
    // The old parent is read before the move; the other way round it would record the window as
    // the place to return to.
    OldParent = Object->Parent();
    Object->SetParent(&parent, false);
  }
  UI::RectTransform* GetRectTransform() override { return Object->Get<UI::RectTransform>(); }
};

// The booted menu, its tutorial window, and a widget on the menu's canvas to teach.
struct TutorialKit : WindowsTest::BootedWorld {
  DI::Container* Menu = nullptr;
  MenuTutorialWindow* Window = nullptr;
  Engine::GameObject* Canvas = nullptr;
  Widget Taught;
  std::vector<EUIAudioClip> Sounds;
  std::vector<bool> PlayButton;
  // Declared last, so the handles are destroyed before the vectors their callbacks write to. Those
  // callbacks capture this, so a kit must stay where it was built.
  std::vector<DI::Subscription> Subscriptions;

  TutorialKit() {
    Canvas = World.engine->GetWorld().FindByName("MenuCanvas");
    if (!Canvas) {
      // This failure is not a fatal one, so HasFatalFailure does not report it; the Window left
      // null is what makes Ready return false.
      ADD_FAILURE() << "no menu";
      return;
    }
    Menu = World.contexts->ContainerFor(*Canvas);
    Window = &Menu->Resolve<MenuTutorialWindow>();
    Engine::GameObject& widget = World.engine->GetWorld().Create("Widget");
    widget.Add<UI::RectTransform>().SetAnchoredPosition({-200, -150});
    widget.SetParent(Canvas, false);
    widget.SetLocalScale({0.8f, 0.8f, 1});
    Taught.Object = &widget;
    auto& bus = Menu->Resolve<DI::SignalBus>();
    Subscriptions.push_back(bus.Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
    Subscriptions.push_back(bus.Subscribe<Game::UI::Windows::Signals::EnablePlayButtonSignal>(
        [this](const Game::UI::Windows::Signals::EnablePlayButtonSignal& s) { PlayButton.push_back(s.Flag); }));
  }
  bool Ready() const { return Window && !testing::Test::HasFatalFailure(); }
  void Show(const std::string& id = Id) {
    // The arguments travel as std::any, which gives a value back only under its exact type, so the
    // pointer is cast to the interface here and not passed as a Widget*.
    World.Windows().Show<MenuTutorialWindow>({id, static_cast<ITutorialObject*>(&Taught)});
  }
  Game::Managers::SaveManager::ISaveStorage* Storage() { return World.Saves().GetActiveStorage(); }
  void Close() { Window->GetGameObject().Find("Panel/CloseButton")->Get<UI::Button>()->OnPointerClick(); }
};

TEST(MenuTutorialWindowTests, LiftsTheWidgetPointsAtItAndMarksTheIdOnceFadedIn) {
  TutorialKit kit;
  ASSERT_TRUE(kit.Ready());
  EXPECT_FALSE(kit.Window->GetGameObject().ActiveSelf());
  // Taken before the first showing, to compare with the place the arrow returns to at the end.
  const Engine::Vec3 rest = kit.Window->Arrow().Position();
  kit.Show();
  EXPECT_TRUE(kit.Window->IsShowing());
  EXPECT_EQ(kit.Taught.Object->Parent(), &kit.Window->SafeTransform());
  EXPECT_EQ(kit.Window->TutorialText().GetText(), kit.World.Resolve<Game::Localization::LocalizationSystem>()._(Id));
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::TutorialOpen});
  EXPECT_TRUE(kit.World.Pause().IsPaused());
  // The arrow stands between the panel and the widget, turned toward it from the widget's side.
  const Engine::Vec3 widget = kit.Taught.Object->Position();
  const Engine::Vec3 panel = kit.Window->Content().Position();
  const Engine::Vec3 arrow = kit.Window->Arrow().Position();
  // The weights add up to 0.975, not 1. With the panel at x 100 and the widget at x 200 the arrow
  // is expected at 30 + 135 = 165.
  EXPECT_NEAR(arrow.x, 0.3f * panel.x + 0.675f * widget.x, 0.01);
  EXPECT_NEAR(arrow.y, 0.3f * panel.y + 0.675f * widget.y, 0.01);
  const Engine::Vec3 pointing = kit.Window->Arrow().Right() - kit.Window->Arrow().Up();
  const Engine::Vec3 away = arrow - widget;
  // A cross product of zero means the two directions are parallel, but also when they are
  // opposite, so the dot product below must be positive too. For away (-10, 10) and pointing (-1,
  // 1) the cross is -10 + 10 = 0 and the dot is 20.
  EXPECT_NEAR(pointing.x * away.y - pointing.y * away.x, 0, 0.01 * std::abs(away.x) + 0.01);
  EXPECT_GT(pointing.x * away.x + pointing.y * away.y, 0);
  // Not seen until the fade-in has ended.
  EXPECT_FALSE(kit.Storage()->GetIsTutorialAlreadyVisible(Id));
  EXPECT_TRUE(kit.PlayButton.empty());
  kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.25));
  EXPECT_TRUE(kit.Storage()->GetIsTutorialAlreadyVisible(Id));
  EXPECT_EQ(kit.PlayButton, std::vector<bool>{false});
  // The arrow bobs toward the widget and back.
  const Engine::Vec3 start = kit.Window->Arrow().Position();
  kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.5));
  const Engine::Vec3 moved = kit.Window->Arrow().Position();
  // The movement is measured along minus pointing, which runs from the arrow to the widget, so a
  // positive result means it came closer.
  EXPECT_GT((moved - start).x * -pointing.x + (moved - start).y * -pointing.y, 5);

  kit.Sounds.clear();
  kit.Close();
  // The widget is back and the play button enabled as soon as the click returns; only the window
  // itself needs the following frames to fade out.
  EXPECT_EQ(kit.Taught.Object->Parent(), kit.Canvas);
  EXPECT_EQ(kit.Taught.Resets, 1);
  EXPECT_EQ(kit.PlayButton, (std::vector<bool>{false, true}));
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.3));
  EXPECT_FALSE(kit.Window->IsShowing());
  EXPECT_FALSE(kit.Window->GetGameObject().ActiveSelf());
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  // The arrow rests at the panel, unturned.
  EXPECT_NEAR(kit.Window->Arrow().Position().x, kit.Window->Content().Position().x, 1e-3);
  EXPECT_NEAR(kit.Window->Arrow().Position().y, kit.Window->Content().Position().y, 1e-3);
  EXPECT_NEAR(kit.Window->Arrow().Position().x, rest.x, 1e-3);
  EXPECT_EQ(kit.Window->Arrow().Rotation(), Engine::Quat::Identity());
}

TEST(MenuTutorialWindowTests, ASeenIdIsRefusedWithNoOpenEntryNoPauseAndNothingShown) {
  TutorialKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Storage()->SetIsTutorialAlreadyVisible(Id);
  // Compared with the state before the call, so the test does not depend on whether the menu
  // starts paused.
  const bool pausedBefore = kit.World.Pause().IsPaused();
  kit.Show();
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_EQ(kit.World.Pause().IsPaused(), pausedBefore);
  EXPECT_FALSE(kit.Window->IsShowing());
  EXPECT_EQ(kit.Taught.Object->Parent(), kit.Canvas);
  EXPECT_TRUE(kit.Sounds.empty());
  EXPECT_TRUE(kit.PlayButton.empty());
  EXPECT_EQ(kit.Window->TutorialText().GetText(), "");
  // Another id still shows.
  kit.Show("ui.window.menututorial.level_chest");
  EXPECT_TRUE(kit.Window->IsShowing());
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 1u);
}

TEST(MenuTutorialWindowTests, ATutorialCutShortBeforeItsFadeInShowsAgain) {
  TutorialKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show();
  kit.Close();
  // Half a second is longer than the fade-in needs, so a fade still running after the close would
  // have set the mark by now.
  kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.5));
  EXPECT_FALSE(kit.Storage()->GetIsTutorialAlreadyVisible(Id));
  kit.Show();
  EXPECT_TRUE(kit.Window->IsShowing());
}

TEST(MenuTutorialWindowTests, WithoutAProfileItShowsEveryTimeAndRemembersNothing) {
  TutorialKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& saves = kit.World.Saves();
  while (auto reference = saves.GetActiveStorageReference()) saves.RemoveStorageToDisplayName(reference->DisplayName);
  // With no active storage Storage() returns null here, so this test must not look for a mark
  // through it.
  ASSERT_EQ(saves.GetActiveStorage(), nullptr);
  // The first round stays up past the fade-in, the moment at which a profile would get its mark;
  // the second round shows that nothing was kept.
  for (int time = 0; time < 2; ++time) {
    kit.Show();
    EXPECT_TRUE(kit.Window->IsShowing()) << time;
    kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.3));
    kit.Close();
    kit.World.Step(WindowsTest::BootedWorld::FramesOf(0.3));
    EXPECT_FALSE(kit.Window->IsShowing()) << time;
  }
}

}  // namespace
