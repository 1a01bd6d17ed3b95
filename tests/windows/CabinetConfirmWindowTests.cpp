// The cabinet's purchase question in the booted menu, over the menu's real cabinet manager and level
// records: its texts, what yes and no do to the stars and the items, and its pad keys.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/windows/NoticeWindowsKit.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::Cabinet::CabinetManager;
using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::CabinetConfirmWindow::CabinetConfirmWindow;
using WindowsTest::NoticeWorld;

namespace {

// The menu with a profile that won levels 0 (3 stars) and 1 (2 stars): 5 stars to spend.
struct CabinetKit {
  // Declared first, so it is destroyed last: the subscription below ends while its bus still
  // exists, and the two raw pointers point into this world without owning anything.
  NoticeWorld Kit;
  CabinetManager* Cabinet = nullptr;
  CabinetConfirmWindow* Window = nullptr;
  int Unlocks = 0;
  DI::Subscription Unlocked;

  // ASSERT macros return from the function they stand in, which a constructor does not allow, so
  // the work is done in Set. After a failure there the pointers may still be null, so a test must
  // check HasFatalFailure before using them.
  CabinetKit() { Set(); }
  void Set() {
    if (testing::Test::HasFatalFailure()) return;
    auto& world = Kit.World;
    const std::string name = world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
    auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    // Both results go in before the state signal below, because that signal makes the manager
    // count again: 3 + 2 gives the 5 stars that the tests calculate from.
    records.LevelCompleted(0, 3, 100, name, 30);
    records.LevelCompleted(1, 2, 100, name, 30);
    auto* menu = world.engine->GetWorld().FindByName("MenuCanvas");
    ASSERT_NE(menu, nullptr);
    // The manager and the window belong to the menu scene, so they are resolved from the container
    // of the canvas and not from the application's.
    DI::Container* scope = world.contexts->ContainerFor(*menu);
    ASSERT_NE(scope, nullptr);
    Cabinet = &scope->Resolve<CabinetManager>();
    Window = &scope->Resolve<CabinetConfirmWindow>();
    // The balance is read again as the cabinet opens.
    world.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{GameState::Cabinet, GameState::Menu});
    ASSERT_EQ(Cabinet->GetStarBalance(), 5);
    // The cabinet's news go over the menu scene's own bus.
    Unlocked = scope->Resolve<DI::SignalBus>().Subscribe<Game::Managers::Cabinet::CabinetSignals::CabinetObjectUnlockSignal>([this] { ++Unlocks; });
  }
  void Show(const std::string& item, const std::string& price) {
    // Both values are wrapped as std::string. A bare literal would put a const char pointer into
    // the any, which is a different type to whoever unwraps it.
    Kit.World.Windows().Show<CabinetConfirmWindow>({std::any(item), std::any(price)});
  }
  void Press(PlayerActionTypes key, bool someWindowOpen = true) {
    // The flag travels inside the signal, so a test can claim that no window is open while this
    // one is.
    Kit.World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, someWindowOpen});
  }
};

}  // namespace

TEST(CabinetConfirmWindow, IsMadeByTheMenuSceneHiddenAndShowsTheItemsNameTheQuestionAndThePriceAsGiven) {
  CabinetKit c;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = c.Kit;
  EXPECT_EQ(kit.World.App().TryResolve<CabinetConfirmWindow>(), nullptr) << "not the application scope's";
  EXPECT_EQ(&kit.World.Windows().GetWindow<CabinetConfirmWindow>(), c.Window);
  EXPECT_FALSE(c.Window->GetGameObject().ActiveSelf());
  EXPECT_EQ(c.Window->GetGameObject().Parent()->Name(), "Windows");
  EXPECT_FALSE(c.Window->CurrentItem().has_value());

  auto& glyphs = kit.World.Resolve<Game::UI::GamepadIcon>();
  // Showing the window appends its two button icons to a shared list. The old size is the index of
  // the No icon, and the next index is the Yes icon.
  const size_t glyphsBefore = glyphs.Icons().size();
  c.Show("Clock", "010");
  EXPECT_EQ(c.Window->Header().GetText(), kit.Text("ui.cabinet.item.Clock"));
  // An item without a text shows its key, so the comparison above would also pass with an empty
  // table. This line rules that out.
  EXPECT_NE(c.Window->Header().GetText(), "ui.cabinet.item.Clock") << "the shipped tables name the item";
  EXPECT_EQ(c.Window->Info().GetText(), kit.Text("ui.window.cabinet.header"));
  EXPECT_EQ(c.Window->Price().GetText(), "010") << "the price text as it came";
  // Fatal on purpose: the next checks index the two new entries and would read past the end
  // without them.
  ASSERT_EQ(glyphs.Icons().size(), glyphsBefore + 2);
  EXPECT_EQ(glyphs.Icons()[glyphsBefore].Image.Get(),
            c.Window->GetGameObject().Find("Panel/NoButton/ButtonIcon")->Get<UI::Image>());
  EXPECT_EQ(glyphs.Icons()[glyphsBefore + 1].Image.Get(),
            c.Window->GetGameObject().Find("Panel/YesButton/ButtonIcon")->Get<UI::Image>());
  EXPECT_TRUE(c.Window->IsShowing()) << "interactable at once";
  EXPECT_TRUE(kit.IsOpen(*c.Window));

  // A new language renames the item; an item without a text shows its key.
  kit.World.Resolve<Game::Localization::LocalizationSystem>().SelectAsset("de");
  // There is no new Show between the language change and this check, so the open window has to
  // renew its own header.
  EXPECT_EQ(c.Window->Header().GetText(), "Uhr");
  c.Show("Teapot", "3");
  EXPECT_EQ(c.Window->Header().GetText(), "ui.cabinet.item.Teapot");

  // A price given as a number is kept as its text; a showing without its two values is refused.
  kit.World.Windows().Show<CabinetConfirmWindow>({std::any(std::string("Vase")), std::any(5)});
  EXPECT_EQ(c.Window->CurrentPrice(), "5");
  // Only the item is given here. The missing price is reported by an exception, not replaced by a
  // default.
  EXPECT_THROW(kit.World.Windows().Show<CabinetConfirmWindow>({std::any(std::string("Vase"))}), std::invalid_argument);
}

TEST(CabinetConfirmWindow, YesOpensTheItemWhenTheStarsCoverItAndOtherwiseChangesNothing) {
  struct Case {
    const char* Item;
    const char* Price;
    bool Opens;
    const char* Why;
  };
  // The prices sit around the balance of 5: 5 and 4 are paid, leaving 0 and 1, and 6 is refused.
  // "5 stars" starts with an affordable number, so reading only the leading digits would wrongly
  // sell the Clock.
  const Case cases[] = {
      {"Vase", "5", true, "the whole balance"},
      {"Vase", "4", true, "less than the balance"},
      {"Clock", "6", false, "one star short"},
      {"Clock", "five", false, "a price that is no number"},
      {"Clock", "5 stars", false, "a number with words after it"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    // Each case gets a fresh menu, because a purchase lowers the balance and the later cases
    // expect the full 5 again.
    CabinetKit c;
    if (testing::Test::HasFatalFailure()) return;
    auto& kit = c.Kit;
    c.Show(test.Item, test.Price);
    kit.StepSeconds(0.3);
    // Marks the end of the log before the tap, so that warnings from booting the menu are not
    // counted as the window's answer.
    const size_t logged = kit.World.Log->Entries().size();
    c.Window->YesButton().Click();
    EXPECT_EQ(c.Cabinet->IsUnlocked(test.Item), test.Opens);
    EXPECT_EQ(c.Unlocks, test.Opens ? 1 : 0);
    EXPECT_EQ(kit.IsOpen(*c.Window), !test.Opens) << "a refused yes leaves the window open";
    if (test.Opens) {
      // The stoi is reached only in the opening cases, whose prices are plain digits; for "five"
      // it would throw.
      EXPECT_EQ(c.Cabinet->GetSpendStars(), std::stoi(test.Price));
      EXPECT_EQ(c.Cabinet->GetStarBalance(), 5 - std::stoi(test.Price));
    } else {
      EXPECT_EQ(c.Cabinet->GetStarBalance(), 5);
    }
    // True as soon as one character is not a digit: "5 stars" has a space at index 1. For "6" it
    // is false, so being too expensive is refused without a warning.
    const bool badPrice = std::string(test.Price).find_first_not_of("0123456789") != std::string::npos;
    bool warned = false;
    const auto entries = kit.World.Log->Entries();
    for (size_t i = logged; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      if (entry.Level == Engine::LogLevel::Warning && entry.Text.find("\"Clock\"") != std::string::npos) warned = true;
    }
    EXPECT_EQ(warned, badPrice) << "a bad price is a warning naming the item";
  }
}

TEST(CabinetConfirmWindow, NoClosesWithoutBuyingAndItFadesOutInATenthOfASecond) {
  CabinetKit c;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = c.Kit;
  c.Show("Vase", "5");
  kit.StepSeconds(0.3);
  // Drops the sounds of the showing, so the exact comparison below sees only what the tap on No
  // played.
  kit.Sounds.clear();
  c.Window->NoButton().Click();
  // The window leaves the list of open windows at the tap, while its object stays active until the
  // fade ends.
  EXPECT_FALSE(kit.IsOpen(*c.Window));
  EXPECT_FALSE(c.Cabinet->IsUnlocked("Vase"));
  EXPECT_EQ(c.Unlocks, 0);
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  // Halfway through the fade the object must still be active; the further 0.1 s brings the total
  // to 0.15 s, past its end.
  kit.StepSeconds(0.05);
  EXPECT_TRUE(c.Window->GetGameObject().ActiveSelf());
  kit.StepSeconds(0.1);
  EXPECT_FALSE(c.Window->GetGameObject().ActiveSelf());
  EXPECT_FALSE(c.Window->IsShowing());
}

TEST(CabinetConfirmWindow, ThePadsKeysActWhileTheWindowIsActiveAlsoDuringItsFades) {
  CabinetKit c;
  if (testing::Test::HasFatalFailure()) return;
  auto& kit = c.Kit;
  // The group's alpha shows whether the fade-in is still running when a key is pressed.
  auto& group = *c.Window->GetGameObject().Get<UI::CanvasGroup>();

  // Inactive, or with no window said to be open, or another key: nothing.
  c.Press(PlayerActionTypes::Accept);
  c.Show("Vase", "2");
  kit.Sounds.clear();
  // The window really is open here; only the flag in the signal says otherwise, and that alone
  // must stop the key.
  c.Press(PlayerActionTypes::Accept, false);
  c.Press(PlayerActionTypes::Square);
  EXPECT_TRUE(kit.IsOpen(*c.Window));
  EXPECT_TRUE(kit.Sounds.empty());

  // Accept during the fade-in buys, with the click.
  kit.World.Step();
  // Proves that the next press falls inside the fade-in; at full alpha the test would only repeat
  // the ordinary case.
  EXPECT_LT(group.Alpha(), 1.0f);
  c.Press(PlayerActionTypes::Accept);
  EXPECT_TRUE(c.Cabinet->IsUnlocked("Vase"));
  EXPECT_FALSE(kit.IsOpen(*c.Window));
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});

  // During the fade-out the object is still active: its keys still act. Reject only closes.
  c.Show("Clock", "3");
  kit.StepSeconds(0.3);
  c.Press(PlayerActionTypes::Reject);
  EXPECT_FALSE(kit.IsOpen(*c.Window));
  // The next press tests a window that is closed but still active, so the test stops if the fade
  // has already ended.
  ASSERT_TRUE(c.Window->GetGameObject().ActiveSelf()) << "fading out";
  c.Press(PlayerActionTypes::Accept);
  EXPECT_TRUE(c.Cabinet->IsUnlocked("Clock")) << "the key handler asks only whether the object is active";
  // The Vase took 2 of the 5 stars and the Clock the remaining 3.
  EXPECT_EQ(c.Cabinet->GetStarBalance(), 0);
  kit.StepSeconds(0.2);
  kit.Sounds.clear();
  c.Press(PlayerActionTypes::Reject);
  EXPECT_TRUE(kit.Sounds.empty()) << "hidden: no key is heard";
}
