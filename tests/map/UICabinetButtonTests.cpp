// The menu's way into the cabinet, on the packaged game's menu.
#include <gtest/gtest.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "map/MainMenu/UICabinetButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/map/LaunchButtonsKit.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;
using Game::UI::MainMenu::UICabinetButton;
using MapTest::LaunchButtonsKit;

struct CabinetButtonKit : LaunchButtonsKit {
  UICabinetButton& Button() {
    auto* object = World->engine->GetWorld().FindByName("MenuCanvas")->Find("CabinetButton");
    // Turns a missing button into a test failure with a readable message; going on would follow a
    // null pointer.
    if (!object) throw std::runtime_error("no cabinet button on the menu");
    return *object->Get<UICabinetButton>();
  }
  GameState State() { return World->Manager().GetCurrentState(); }
  std::string Text(const char* key) { return World->Resolve<Game::Localization::LocalizationSystem>()._(key); }
};

TEST(UICabinetButton, TheMenusButtonNamesTheCabinetInTheCurrentLanguageAndShowsTheTriangleGlyph) {
  CabinetButtonKit kit;
  ASSERT_TRUE(kit.Ready());
  UICabinetButton& button = kit.Button();
  ASSERT_TRUE(button.CabinetButton && button.CabinetText);
  EXPECT_EQ(button.CabinetText->GetText(), kit.Text("ui.mainmenu.cabinetbutton"));
  // The check above would also pass if the lookup only gave the key back, as both sides use it.
  // This one asks for a real text.
  EXPECT_NE(button.CabinetText->GetText(), "ui.mainmenu.cabinetbutton");
  // The button is already built, so its caption has to follow the change of language by itself.
  kit.World->Resolve<Game::Localization::LocalizationSystem>().SelectAsset("ru");
  EXPECT_EQ(button.CabinetText->GetText(), kit.Text("ui.mainmenu.cabinetbutton"));
  // Stays false if no registered icon draws on this button's own ButtonIcon image, so a glyph that
  // was never registered fails the test just as a wrong one does.
  bool glyph = false;
  for (const auto& icon : kit.World->Resolve<Game::UI::GamepadIcon>().Icons())
    if (icon.Image.Get() == button.GetGameObject().Find("ButtonIcon")->Get<UI::Image>())
      glyph = icon.ActionType == PlayerActionTypes::Triangle;
  EXPECT_TRUE(glyph);
}

TEST(UICabinetButton, ATapOrTheTriangleWithNoWindowOpenLeadsToTheCabinet) {
  // Key plays no part in the row with Tap set: that row clicks the button and fires no key.
  struct Case {
    const char* Why;
    PlayerActionTypes Key;
    bool SomeWindowOpen;
    bool Tap;
    GameState Expected;
  };
  const Case cases[] = {
      {"a tap", PlayerActionTypes::Accept, false, true, GameState::Cabinet},
      {"the triangle", PlayerActionTypes::Triangle, false, false, GameState::Cabinet},
      {"the triangle under a window", PlayerActionTypes::Triangle, true, false, GameState::Menu},
      {"another key", PlayerActionTypes::Square, false, false, GameState::Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A case that acts leaves the menu, so each one boots its own game and asserts that it starts
    // there.
    CabinetButtonKit kit;
    ASSERT_TRUE(kit.Ready());
    ASSERT_EQ(kit.State(), GameState::Menu);
    std::vector<Game::Managers::AudioManager::EUIAudioClip> sounds;
    // Subscribed only after the boot, so that just the sounds of this press are counted. The
    // subscription is declared after the vector it writes to and is therefore destroyed before it.
    DI::Subscription heard = kit.World->Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [&](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { sounds.push_back(s.AudioClip); });
    if (c.Tap) kit.Button().CabinetButton->Click();
    else kit.World->Bus().Fire(InputKeyDownSignal{c.Key, c.SomeWindowOpen});
    // No frame is run after the press: the change of state has to be visible as soon as the click
    // or the signal returns.
    EXPECT_EQ(kit.State(), c.Expected);
    // The expected state decides the sound as well, so a key that is ignored must also stay
    // silent.
    const bool acted = c.Expected == GameState::Cabinet;
    EXPECT_EQ(sounds.size(), acted ? 1u : 0u) << "one click sound when it acts";
  }
}

}  // namespace
