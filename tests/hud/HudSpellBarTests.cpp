// The spell bar of the packaged level 2 (one spell, Acceleration, at 30 points, 15 s of effect)
// over the real spell service: its button's place, lighting up, casting by tap and by pad, the drain.
#include <gtest/gtest.h>

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/SpellManager/Signals/SpellReadySignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rules/SpellManager/SpellManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "kernel/Configuration/GameVersion.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::SpellManager::ESpellType;
using Game::UI::UISpellButton;
namespace SpellSignals = Game::Managers::SpellManager::Signals;
namespace Input = Game::Managers::InputManager::Signals;

struct SpellBarWorld : HudTest::HudWorld {
  using HudTest::HudWorld::HudWorld;
  // In play on level 2, listening to the spell news of its scope.
  bool Play() {
    if (!HudTest::HudWorld::Play(2)) return false;
    _subscriptions.push_back(In<DI::SignalBus>().Subscribe<SpellSignals::SpellReadySignal>([this] { ++Ready; }));
    _subscriptions.push_back(In<DI::SignalBus>().Subscribe<SpellSignals::SpellStartedSignal>(
        [this](const SpellSignals::SpellStartedSignal& s) { Started.push_back(s.SpellType); }));
    _subscriptions.push_back(In<DI::SignalBus>().Subscribe<Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal>(
        [this](const Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal& s) { Events.push_back(s.Event); }));
    return true;
  }
  Game::UI::UISpellBar& Bar() { return In<Game::UI::UISpellBar>(); }
  Game::Managers::SpellManager::SpellManager& Mana() { return In<Game::Managers::SpellManager::SpellManager>(); }
  UISpellButton& Button() { return *Bar().Buttons().at(0); }
  void SetPoints(float points) {
    Mana().DecreasePoint(100);
    Mana().IncreasePoint(points);
    Step();
  }
  int Ready = 0;
  std::vector<ESpellType> Started;
  std::vector<std::string> Events;

 private:
  std::vector<DI::Subscription> _subscriptions;
};

TEST(HudSpellBar, ALevelWithoutSpellsHidesTheBar) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  EXPECT_FALSE(hud.In<Game::UI::UISpellBar>().IsActive());
  EXPECT_FALSE(hud.Node("Static/SafeHorizontal/SpellBar").ActiveSelf());
}

// The shipped edition (five chapters) lifts the bar to 140 above the screen's foot, its top still well
// inside the 1080-unit canvas; the four-chapter edition leaves it where the HUD template puts it.
TEST(HudSpellBar, TheShippedEditionLiftsTheBarAndTheFourChapterEditionKeepsTheTemplatePlace) {
  using Game::Configuration::GameBuildType;
  struct Case {
    bool Dalvo;  // false: the boot scene as shipped
    GameBuildType Build;
    float Y;
  } cases[] = {{false, GameBuildType::Yurn, 140}, {true, GameBuildType::Dalvo, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Dalvo ? "Dalvo" : "shipped");
    SpellBarWorld hud(HudTest::EditionOptions(c.Dalvo));
    if (!hud.Play()) return;
    EXPECT_EQ(hud.Level.App<Game::Configuration::GameVersion>().BuildType, c.Build);
    const auto* bar = hud.Node("Static/SafeHorizontal/SpellBar").Get<UI::RectTransform>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, c.Y);
    EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, -70) << "only the height changes";
    EXPECT_LE(bar->AnchoredPosition().y + bar->SizeDelta().y, 1080);
    EXPECT_TRUE(hud.Node("Static/SafeHorizontal/SpellBar").ActiveSelf());
  }
}

TEST(HudSpellBar, TheButtonSitsAtItsCostAndLightsUpOnceTheManaReachesIt) {
  SpellBarWorld hud;
  if (!hud.Play()) return;
  ASSERT_EQ(hud.Bar().Buttons().size(), 1u);
  EXPECT_TRUE(hud.Node("Static/SafeHorizontal/SpellBar").ActiveSelf());
  UISpellButton& button = hud.Button();
  EXPECT_EQ(hud.Bar().GetSpellButton(ESpellType::Acceleration), &button);
  EXPECT_EQ(hud.Bar().GetSpellButton(ESpellType::AdditionalWorker), nullptr);
  // A 500-unit bar and a 60-unit picture: y = 40 + 0.3 * 500, the picture fills from 0.18 to 0.3.
  EXPECT_FLOAT_EQ(button.GetRectTransform()->AnchoredPosition().y, 190);
  EXPECT_NEAR(button.MinValue(), 0.18f, 1e-5);
  EXPECT_NEAR(button.MaxValue(), 0.3f, 1e-5);

  hud.SetPoints(29);
  EXPECT_EQ(button.State(), UISpellButton::EState::Lock);
  EXPECT_NEAR(button.GetImage("Fill")->FillAmount(), 11.0f / 12, 0.01f);
  EXPECT_FALSE(button.GetButton()->Interactable());
  EXPECT_NEAR(hud.Bar().GetEffectTransform()->Get<UI::RectTransform>()->AnchoredPosition().y, 145, 0.5f);
  EXPECT_EQ(hud.Ready, 0);

  hud.SetPoints(30);
  EXPECT_EQ(button.State(), UISpellButton::EState::Aviability);
  EXPECT_EQ(hud.Ready, 1);
  EXPECT_TRUE(button.GetButton()->Interactable());
  hud.Step(40);  // the ready animation: the dull pictures go at half a second, the bright settle
  EXPECT_EQ(hud.Ready, 1) << "once";
  EXPECT_FALSE(button.GetImage("IconOff")->Enabled());
  EXPECT_NEAR(button.GetImage("IconOn")->GetGameObject().LocalScale().x, 1.5f, 0.01f);

  // The mana falls below the picture: dark again.
  hud.SetPoints(10);
  EXPECT_EQ(button.State(), UISpellButton::EState::Lock);
  EXPECT_TRUE(button.GetImage("IconOff")->Enabled());
  EXPECT_EQ(button.GetImage("Fill")->FillAmount(), 0);
}

TEST(HudSpellBar, ATapCastsTheSpellThenTheIconDrainsOverItsEffectTimeAndLocks) {
  SpellBarWorld hud;
  if (!hud.Play()) return;
  UISpellButton& button = hud.Button();
  int clicks = 0;
  button.SetClick([&clicks] { ++clicks; });
  hud.SetPoints(50);
  ASSERT_TRUE(button.IsAviability());
  button.GetButton()->Click();
  EXPECT_EQ(hud.Started, std::vector<ESpellType>{ESpellType::Acceleration});
  EXPECT_EQ(button.State(), UISpellButton::EState::Applying);
  EXPECT_FALSE(button.GetButton()->Interactable());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hud.Events, (std::vector<std::string>{"use_spell", "use_spell_20"}));
  hud.Step(15 * 15);  // half of the 15 s at 30 frames a second
  EXPECT_NEAR(hud.Mana().GetCurrentSpellProgress(), 0.2f + 7.5f * 0.005f, 0.01f) << "the cost is paid";
  EXPECT_EQ(button.State(), UISpellButton::EState::Applying);
  EXPECT_NEAR(button.GetImage("IconOn")->FillAmount(), 0.5f, 0.02f);
  hud.Step(15 * 15 + 2);
  EXPECT_EQ(button.State(), UISpellButton::EState::Lock);
  // The mana refilled past the button meanwhile (0.5 points a second): ready again on the next frame.
  hud.SetPoints(40);
  EXPECT_TRUE(button.IsAviability());
}

TEST(HudSpellBar, ThePadsSquareCastsTheFirstSpellOnlyWithNoWindowOpenOrTheTutorialShowing) {
  SpellBarWorld hud;
  if (!hud.Play()) return;
  hud.SetPoints(20);
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Square, false});
  EXPECT_TRUE(hud.Started.empty()) << "not ready";
  hud.SetPoints(60);
  struct Case {
    PlayerActionTypes Key;
    bool WindowOpen;
    bool Casts;
  } cases[] = {{PlayerActionTypes::Triangle, false, false},  // no second spell
               {PlayerActionTypes::Square, true, false},     // a window other than the tutorial
               {PlayerActionTypes::Square, false, true}};
  for (const auto& c : cases) {
    hud.Level.Bus().Fire(Input::InputKeyDownSignal{c.Key, c.WindowOpen});
    EXPECT_EQ(hud.Started.size(), c.Casts ? 1u : 0u) << static_cast<int>(c.Key) << c.WindowOpen;
  }
}

}  // namespace
