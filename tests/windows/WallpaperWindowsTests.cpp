// The wallpaper gallery and its question, made from their shipped templates in a scope of the booted
// game as the windows gallery makes them: the wallpapers' choice, the frame, the pad's keys and
// focus, and what yes reads.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/windows/NoticeWindowsKit.h"
#include "windows/WallpaperBonusWindow/ChangeCurrentWallpaperSignal.h"
#include "windows/WallpaperBonusWindow/WallpaperBonusWindow.h"
#include "windows/WallpaperBonusWindow/WallpaperBonusWindowInstaller.h"
#include "windows/WallpaperBonusWindow/WallpaperButton.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindow.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindowInstaller.h"

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::Signals::ChangeCurrentWallpaperSignal;
using Game::UI::Windows::WallpaperBonusWindow::WallpaperBonusWindow;
using Game::UI::Windows::WallpaperBonusWindow::WallpaperBonusWindowInstaller;
using Game::UI::Windows::WallpaperBonusWindow::WallpaperButton;
using Game::UI::Windows::WallpaperConfirmWindow::WallpaperConfirmWindow;
using Game::UI::Windows::WallpaperConfirmWindow::WallpaperConfirmWindowInstaller;
using WindowsTest::NoticeWorld;

namespace {

// Makes the gallery and its question in a container of their own under the booted game's, and
// keeps each announced choice in order. If booting failed, the constructor stops early and both
// window pointers stay null, so a test must check HasFatalFailure() first. Kit is declared first
// and is therefore destroyed last; Listening is declared last and goes before the Choices its
// handler writes to.
struct WallpaperKit {
  NoticeWorld Kit;
  std::unique_ptr<DI::Container> Scope;
  WallpaperBonusWindow* Gallery = nullptr;
  WallpaperConfirmWindow* Confirm = nullptr;
  std::vector<ChangeCurrentWallpaperSignal> Choices;
  DI::Subscription Listening;

  WallpaperKit() {
    if (testing::Test::HasFatalFailure()) return;
    auto& world = Kit.World;
    auto& engine = *world.engine;
    // A child of the game's container: the windows' own bindings stay in it, and it can be
    // disposed without taking the game down.
    Scope = world.App().CreateChild();
    Context::InstallContext context{engine, *world.contexts, *Scope, {}, nullptr, false, 0};
    WallpaperBonusWindowInstaller gallery({engine.GetAssets().LoadPrefab("prefabs/WallpaperBonusWindow.json")}, context,
                                          *world.tweens);
    WallpaperConfirmWindowInstaller confirm({engine.GetAssets().LoadPrefab("prefabs/WallpaperConfirmWindow.json")},
                                            context, *world.tweens);
    Scope->Install(gallery);
    Scope->Install(confirm);
    // Comes after both installers and before the windows are resolved, so the tests get windows
    // whose start-up has already run.
    Scope->Initialize();
    Gallery = &Scope->Resolve<WallpaperBonusWindow>();
    Confirm = &Scope->Resolve<WallpaperConfirmWindow>();
    // The handler captures this, so the kit has to stay where it was built for as long as the
    // subscription lives.
    Listening = world.Bus().Subscribe<ChangeCurrentWallpaperSignal>(
        [this](const ChangeCurrentWallpaperSignal& s) { Choices.push_back(s); });
  }
  // Scope is null when the constructor returned early. Otherwise it is disposed here, in the
  // destructor's body, while the world and the other members still exist.
  ~WallpaperKit() {
    if (Scope) Scope->Dispose();
  }
  // Takes the first event system in the world, so there has to be at least one.
  UI::EventSystem& Events() { return *Kit.World.engine->GetWorld().FindAll<UI::EventSystem>().front(); }
  // The index counts from 0 while the wallpapers' numbers count from 1, so Wallpaper(2) is number
  // 3. An index out of range throws from at().
  WallpaperButton& Wallpaper(int index) { return *Gallery->Wallpapers().at(index); }
  // Puts a key straight on the bus. The signal also says whether a window is open, and that is
  // read at the moment of the press.
  void Press(PlayerActionTypes key) {
    Kit.World.Bus().Fire(
        Game::Managers::InputManager::Signals::InputKeyDownSignal{key, Kit.World.Windows().HasOpenedWindows()});
  }
  // Read the same way as PlaceOf() reads a wallpaper, so the frame is around a wallpaper exactly
  // when the two are equal.
  Engine::Vec2 FramePlace() { return Gallery->Frame().Get<UI::RectTransform>()->AnchoredPosition(); }
  Engine::Vec2 PlaceOf(int index) {
    return Wallpaper(index).GetGameObject().Get<UI::RectTransform>()->AnchoredPosition();
  }
};

}  // namespace

// Two ways lead to the same announcement: a click, which also plays the click sound, and being
// selected, which is silent.
TEST(WallpaperButton, AClickAnnouncesItWithTheClickAndBeingSelectedAnnouncesItSilentlyOnce) {
  WallpaperKit w;
  if (testing::Test::HasFatalFailure()) return;
  // Fatal, because the tests below index the wallpapers up to 2.
  ASSERT_EQ(w.Gallery->Wallpapers().size(), 3u);
  WallpaperButton& third = w.Wallpaper(2);
  EXPECT_EQ(third.WallpaperNumber, 3) << "the template's authored number";

  w.Kit.Sounds.clear();
  third.GetButton().Click();
  ASSERT_EQ(w.Choices.size(), 1u);
  // The signal carries the button itself besides the number, compared here by address.
  EXPECT_EQ(w.Choices[0].Button, &third.GetButton());
  EXPECT_EQ(w.Choices[0].WallpaperNumber, 3);
  EXPECT_EQ(w.Kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});

  w.Kit.Sounds.clear();
  w.Events().SetSelected(&w.Wallpaper(1).GetGameObject());
  ASSERT_EQ(w.Choices.size(), 2u);
  EXPECT_EQ(w.Choices[1].WallpaperNumber, 2);
  EXPECT_TRUE(w.Kit.Sounds.empty()) << "selection plays no sound";
  // Selecting the object that is already selected changes nothing, so the count stays at the click
  // and the one selection: 2.
  w.Events().SetSelected(&w.Wallpaper(1).GetGameObject());
  EXPECT_EQ(w.Choices.size(), 2u) << "a selection that stays says nothing";
}

// Walks one gallery from hidden to shown to covered by its question, checking the frame, the
// number and the focus at each stage.
TEST(WallpaperBonusWindow, TheFrameAndTheChoiceFollowOnlyWhileShowingAndYesAsksOverTheGallery) {
  WallpaperKit w;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = w.Kit;
  EXPECT_FALSE(w.Gallery->GetGameObject().ActiveSelf());
  // 0 stands for no choice yet, since the wallpapers' own numbers start at 1.
  EXPECT_EQ(w.Gallery->CurrentWallpaperNumber(), 0);
  const Engine::Vec2 frameAtStart = w.FramePlace();

  // Hidden, a choice changes neither the frame nor the chosen wallpaper.
  w.Wallpaper(2).GetButton().Click();
  EXPECT_EQ(w.FramePlace(), frameAtStart);
  EXPECT_EQ(w.Gallery->CurrentWallpaperNumber(), 0);
  // Even with the number at 0 the first wallpaper's button is the current one, which gives the
  // focus somewhere to go when the gallery opens.
  EXPECT_EQ(w.Gallery->CurrentWallpaper(), &w.Wallpaper(0).GetButton());

  kit.World.Windows().Show<WallpaperBonusWindow>({});
  EXPECT_EQ(w.Events().CurrentSelected(), &w.Wallpaper(0).GetGameObject()) << "the chosen one takes the pad's focus";
  EXPECT_EQ(w.Gallery->Header().GetText(), kit.Text("ui.window.wallapapers.header"));
  EXPECT_TRUE(w.Gallery->IsShowing());

  w.Wallpaper(2).GetButton().Click();
  EXPECT_EQ(w.FramePlace(), w.PlaceOf(2));
  EXPECT_EQ(w.Gallery->CurrentWallpaperNumber(), 3);
  w.Events().SetSelected(&w.Wallpaper(1).GetGameObject());
  EXPECT_EQ(w.FramePlace(), w.PlaceOf(1)) << "the pad's selection moves the frame too";
  EXPECT_EQ(w.Gallery->CurrentWallpaperNumber(), 2);

  // Counted before the click, so the comparison at the end shows that the click itself wrote to
  // the log.
  const size_t logged = kit.World.Log->Entries().size();
  w.Gallery->YesButton().Click();
  EXPECT_TRUE(kit.IsOpen(*w.Confirm));
  EXPECT_TRUE(kit.IsOpen(*w.Gallery)) << "the gallery stays beneath";
  // The gallery hands over the number chosen last, 2 from the selection and not 3 from the earlier
  // click, and the question keeps it as text.
  EXPECT_EQ(w.Confirm->CurrentWallpaper(), "2");
  EXPECT_EQ(w.Events().CurrentSelected(), nullptr) << "the question takes the pad's focus away";
  EXPECT_TRUE(kit.World.Log->Contains(Engine::LogLevel::Info, "Wallpaper 2 chosen"));
  EXPECT_GT(kit.World.Log->Entries().size(), logged);
}

// One run through the keys: focus restored, question opened, keys ignored during its fade,
// question closed, gallery closed. The order matters, as each stage starts from the windows the
// one before left open.
TEST(WallpaperBonusWindow, KeysActOnlyWhileItIsTheOneOpenWindowAndAKeyWithNothingSelectedRestoresTheFocus) {
  WallpaperKit w;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = w.Kit;
  auto& confirmGroup = *w.Confirm->GetGameObject().Get<UI::CanvasGroup>();
  kit.World.Windows().Show<WallpaperBonusWindow>({});
  // Long enough for the gallery's fade-in, so its keys are live when the first one is pressed.
  kit.StepSeconds(0.3);

  // Focus: with nothing selected any key gives it back to the chosen wallpaper.
  w.Events().ClearSelected();
  w.Press(PlayerActionTypes::Square);
  EXPECT_EQ(w.Events().CurrentSelected(), &w.Wallpaper(0).GetGameObject());

  // Accept opens the question; while it is open the gallery hears no key, and the question none
  // during its fade-in.
  w.Press(PlayerActionTypes::Accept);
  ASSERT_TRUE(kit.IsOpen(*w.Confirm));
  ASSERT_EQ(kit.World.Windows().OpenedWindows.size(), 2u);
  // Being open and being shown are two things: the question is in the manager's list from the
  // first moment, but counts as showing, and blocks the pointer, only once it has faded in.
  EXPECT_FALSE(w.Confirm->IsShowing());
  EXPECT_FALSE(confirmGroup.BlocksRaycasts());
  // Cleared after Accept, so that the silence checked below covers just the two ignored keys.
  kit.Sounds.clear();
  w.Press(PlayerActionTypes::Reject);
  w.Press(PlayerActionTypes::Accept);
  EXPECT_TRUE(kit.IsOpen(*w.Confirm));
  EXPECT_TRUE(kit.IsOpen(*w.Gallery));
  EXPECT_TRUE(kit.Sounds.empty());
  EXPECT_EQ(w.Events().CurrentSelected(), nullptr) << "no focus given back under the question";

  // Faded in, the question's reject closes it alone.
  kit.StepSeconds(0.25);
  EXPECT_TRUE(w.Confirm->IsShowing());
  EXPECT_TRUE(confirmGroup.BlocksRaycasts());
  w.Press(PlayerActionTypes::Reject);
  EXPECT_FALSE(kit.IsOpen(*w.Confirm));
  // The press that closes the question must not close the gallery too, although the gallery is the
  // one open window as soon as the question is off the list.
  EXPECT_TRUE(kit.IsOpen(*w.Gallery));
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});

  // The gallery alone again: its reject closes it.
  kit.StepSeconds(0.2);
  w.Press(PlayerActionTypes::Reject);
  EXPECT_FALSE(kit.IsOpen(*w.Gallery));
  // The list is empty at once, while the object stays active until its fade-out is over, hence the
  // wait before the last check.
  EXPECT_FALSE(kit.World.Windows().HasOpenedWindows());
  kit.StepSeconds(0.3);
  EXPECT_FALSE(w.Gallery->GetGameObject().ActiveSelf());
}

// Yes closes the window whether or not the number can be read; the difference is an error in the
// log. One kit serves all the cases, so the window is reopened each time.
TEST(WallpaperConfirmWindow, YesReadsTheNumberAndClosesAndANumberThatIsNoIntIsAnErrorNamingTheWindow) {
  struct Case {
    std::any Number;
    bool IsError;
  };
  // An int and a string of digits are both accepted. "two" has no digits, "2.5" has something left
  // after its 2, and 99999999999 is above 2147483647, the largest 32-bit int.
  const Case cases[] = {{std::any(2), false},
                        {std::any(std::string("17")), false},
                        {std::any(std::string("two")), true},
                        {std::any(std::string("2.5")), true},
                        {std::any(std::string("99999999999")), true}};
  WallpaperKit w;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = w.Kit;
  for (const Case& test : cases) {
    kit.World.Windows().Show<WallpaperConfirmWindow>({test.Number});
    SCOPED_TRACE(w.Confirm->CurrentWallpaper());
    EXPECT_EQ(w.Confirm->Header().GetText(), kit.Text("ui.window.wallapapers.confirm.header"));
    EXPECT_EQ(w.Confirm->ConfirmText().GetText(), kit.Text("ui.window.wallapapers.confirm.inform"));
    // Waits out the fade-in before the button is clicked.
    kit.StepSeconds(0.3);
    // The search below starts at this index. Errors of earlier cases name the same window and
    // would otherwise be found again.
    const size_t logged = kit.World.Log->Entries().size();
    w.Confirm->YesButton().Click();
    EXPECT_FALSE(kit.IsOpen(*w.Confirm));
    bool error = false;
    const auto entries = kit.World.Log->Entries();
    for (size_t i = logged; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      // One entry has to be an error and hold both the window's name and the text that could not
      // be read; an error from elsewhere does not count.
      if (entry.Level == Engine::LogLevel::Error && entry.Text.find("WallpaperConfirmWindow") != std::string::npos &&
          entry.Text.find(w.Confirm->CurrentWallpaper()) != std::string::npos)
        error = true;
    }
    // Checked in both directions, so a readable number must leave no such error.
    EXPECT_EQ(error, test.IsError);
    // The fade-out must be over before the next case shows the same window again.
    kit.StepSeconds(0.2);
    EXPECT_FALSE(w.Confirm->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(WallpaperConfirmWindow::WallpaperPath(7), "Assets/AssetBundles/Wallpapers/Wallpapers_yurn/7.jpg");

  // No only closes; a new language rewrites the texts.
  kit.World.Windows().Show<WallpaperConfirmWindow>({std::any(1)});
  // The language changes while the window is open, and the header is compared without showing it
  // again, so the window has to rewrite its texts by itself.
  kit.World.Resolve<Game::Localization::LocalizationSystem>().SelectAsset("ru");
  EXPECT_EQ(w.Confirm->Header().GetText(), "Установить как обои?");
  kit.StepSeconds(0.3);
  w.Confirm->NoButton().Click();
  EXPECT_FALSE(kit.IsOpen(*w.Confirm));
}
