// The way back to the menu, placed on the credits screen of the packaged game.
#include <gtest/gtest.h>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "map/MainMenu/UIMenuButton.h"
#include "tests/map/LaunchButtonsKit.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;
using Game::UI::MainMenu::UIMenuButton;
using MapTest::LaunchButtonsKit;

// Button stays null until PlacedOnTheCredits has returned true, so both tests assert that call
// before they touch the button.
struct MenuButtonKit : LaunchButtonsKit {
  UIMenuButton* Button = nullptr;
  // The credits up, with the menu button on their canvas.
  bool PlacedOnTheCredits() {
    if (!Ready()) return false;
    World->Manager().ChangeState(GameState::Title);
    // The state change does not bring the scene at once. CreditsCanvas can only be found when
    // "titles" is loaded, so both conditions are awaited, and reaching the limit of 600 fails the
    // setup here instead of at a null button later.
    if (!World->RunUntil([&] { return World->Scenes().IsReady() && World->engine->Scenes().IsLoaded("titles"); }, 600))
      return false;
    auto prefab = World->engine->GetAssets().LoadPrefab("prefabs/map/MapMenuButton.json");
    Engine::GameObject* canvas = World->engine->GetWorld().FindByName("CreditsCanvas");
    if (!canvas) return false;
    Button = &Part<UIMenuButton>(World->engine->Builder().Instantiate(*prefab, canvas), "Button");
    return true;
  }
  GameState State() { return World->Manager().GetCurrentState(); }
};

TEST(UIMenuButton, ATapLeadsToTheMenuWhichThenSkipsItsOpening) {
  MenuButtonKit kit;
  ASSERT_TRUE(kit.PlacedOnTheCredits());
  ASSERT_EQ(kit.State(), GameState::Title);
  // Lowered by hand so that the true read after the tap can only come from the tap.
  kit.World->Manager().FirstMenuLaunch = false;
  LaunchButtonsKit::Click(*kit.Button);
  EXPECT_EQ(kit.State(), GameState::Menu);
  EXPECT_TRUE(kit.World->Manager().IsFirstMenuLaunch());
}

TEST(UIMenuButton, ThePadsRejectKeyDoesTheSameWhileNoWindowIsOpenAndOtherKeysNothing) {
  struct Case {
    PlayerActionTypes Key;
    bool SomeWindowOpen;
    GameState Expected;
  };
  const Case cases[] = {
      {PlayerActionTypes::Reject, false, GameState::Menu},
      {PlayerActionTypes::Reject, true, GameState::Title},
      {PlayerActionTypes::Accept, false, GameState::Title},
      {PlayerActionTypes::Options, false, GameState::Title},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Key) << " " << c.SomeWindowOpen);
    // A fresh kit for each row, because the first row leaves the credits for the menu and the next
    // one has to start from Title again.
    MenuButtonKit kit;
    ASSERT_TRUE(kit.PlacedOnTheCredits());
    kit.World->Manager().FirstMenuLaunch = false;
    // The open-window flag travels inside the signal, so the second row needs no real window on
    // the screen.
    kit.World->Bus().Fire(InputKeyDownSignal{c.Key, c.SomeWindowOpen});
    EXPECT_EQ(kit.State(), c.Expected);
    // The flag rises together with the move to the menu: true for the first row, still false for
    // the three that stay on Title.
    EXPECT_EQ(kit.World->Manager().IsFirstMenuLaunch(), c.Expected == GameState::Menu);
  }
}

}  // namespace
