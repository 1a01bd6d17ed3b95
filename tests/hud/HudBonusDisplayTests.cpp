// The bonus bar of the packaged levels over the real bonus manager: a slot per bonus, locked below
// its level, hidden on its unlock level until shown, and the hammer started and taken back from it.
#include <gtest/gtest.h>

#include "effects/FXBonusSlot/FXBonusSlotManager.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "hud/Canvases/TemplateParts.h"
#include "hud/UIBonusDisplay/UIBonusDisplay.h"
#include "hud/UIBonusDisplay/UIBonusDisplaySlot.h"
#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/ToggleBonusSlotSignal.h"
#include "platform/ui/Button.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::BonusManager::BonusType;
using Game::UI::UIBonusDisplaySlot;
using State = UIBonusDisplaySlot::EState;
namespace BonusSignals = Game::Managers::BonusManager::Signals;

// Writes the bar's outgoing signals into one list of short strings, so a test can check in a
// single comparison what a tap caused and in which order.
struct BonusBarWorld : HudTest::HudWorld {
  bool Play(int level) {
    if (!HudTest::HudWorld::Play(level)) return false;
    // Subscribed after the level is in play, so signals fired while it starts are not recorded.
    // The handlers capture this, so the fixture must stay where it was created.
    DI::SignalBus& bus = In<DI::SignalBus>();
    _subscriptions.push_back(bus.Subscribe<BonusSignals::StartBonusSignal>(
        [this](const BonusSignals::StartBonusSignal& s) { News.push_back("start " + std::to_string(int(s.BonusType))); }));
    _subscriptions.push_back(bus.Subscribe<BonusSignals::CancelBonusSignal>(
        [this](const BonusSignals::CancelBonusSignal& s) { News.push_back("cancel " + std::to_string(int(s.BonusType))); }));
    _subscriptions.push_back(bus.Subscribe<Game::Managers::InputManager::Signals::WorkerDropedSignal>(
        [this] { News.push_back("drop"); }));
    _subscriptions.push_back(bus.Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) {
          News.push_back("sound " + Game::Managers::AudioManager::ToString(s.AudioClip));
        }));
    return true;
  }
  Game::UI::UIBonusDisplay& Bar() { return In<Game::UI::UIBonusDisplay>(); }
  UIBonusDisplaySlot& Slot(BonusType type) { return *Bar().Slot(type); }
  // Clicks the slot's button directly, without a pointer or a raycast, so a tap arrives even where
  // something would cover the slot on screen.
  void Tap(BonusType type) { Game::UI::FindNamed<UI::Button>(Slot(type).GetGameObject(), "RaycastTarget")->Click(); }
  // Hands over the list and leaves it empty, so each call covers just what happened since the one
  // before.
  std::vector<std::string> Take() { return std::exchange(News, {}); }
  // The images of the slot whose objects are active, in the template's order.
  std::vector<std::string> Shown(BonusType type) {
    std::vector<std::string> shown;
    for (const char* name : UIBonusDisplaySlot::ImageNames)
      if (Slot(type).GetImage(name)->GetGameObject().ActiveSelf()) shown.push_back(name);
    return shown;
  }
  std::vector<std::string> News;

 private:
  // Declared after News, so it is destroyed before the list the handlers write to, and before the
  // base that holds the level.
  std::vector<DI::Subscription> _subscriptions;
};

using Names = std::vector<std::string>;

TEST(HudBonusBar, BelowItsLevelTheHammerIsLockedAndTheBonusOfThisLevelWaitsHidden) {
  BonusBarWorld hud;
  if (!hud.Play(0)) return;
  ASSERT_NE(hud.Bar().Slot(BonusType::MultifunctionalHammer), nullptr);
  ASSERT_NE(hud.Bar().Slot(BonusType::CancelTask), nullptr);
  EXPECT_EQ(hud.Slot(BonusType::MultifunctionalHammer).State(), State::Lock);
  EXPECT_EQ(hud.Shown(BonusType::MultifunctionalHammer), (Names{"IconOff", "Lock"}));
  EXPECT_TRUE(hud.Slot(BonusType::MultifunctionalHammer).GetGameObject().ActiveSelf());
  EXPECT_FALSE(hud.Slot(BonusType::CancelTask).GetGameObject().ActiveSelf()) << "level 0 unlocks it";

  hud.Tap(BonusType::MultifunctionalHammer);
  // The list holds neither a start nor a sound, so the locked slot stays silent as well as idle.
  EXPECT_EQ(hud.Take(), Names{"drop"}) << "a locked slot only lets go of a dragged worker";

  // The tutorial shows the slot; a toggle of a bonus without a slot changes nothing.
  DI::SignalBus& bus = hud.In<DI::SignalBus>();
  bus.Fire(Game::UI::Signals::ToggleBonusSlotSignal{BonusType::CancelTask, true});
  EXPECT_TRUE(hud.Slot(BonusType::CancelTask).GetGameObject().ActiveSelf());
  // The bar has no slot for Acceleration. The two lookups below differ in that case: the position
  // falls back to the bar's own object, while the slot itself is null.
  bus.Fire(Game::UI::Signals::ToggleBonusSlotSignal{BonusType::Acceleration, false});
  EXPECT_EQ(&hud.Bar().GetBonusSlotPosition(BonusType::Acceleration), &hud.Bar().GetGameObject());
  EXPECT_EQ(hud.Bar().GetBonusSlot(BonusType::Acceleration), nullptr);
}

TEST(HudBonusBar, TheHammerIsStartedFromItsSlotAndASecondTapTakesItBack) {
  BonusBarWorld hud;
  if (!hud.Play(2)) return;
  UIBonusDisplaySlot& slot = hud.Slot(BonusType::MultifunctionalHammer);
  // Level 2 is far enough for the hammer to be unlocked, and None is the state of a slot that is
  // ready to be tapped.
  ASSERT_EQ(slot.State(), State::None);
  EXPECT_EQ(hud.Shown(BonusType::MultifunctionalHammer), (Names{"IconOn", "CountContent"}));
  EXPECT_EQ(HudTest::TextOf(slot.CountText()), "3");
  auto& hammer = hud.In<Game::Managers::BonusManager::BonusManager>().GetBonus(BonusType::MultifunctionalHammer);

  hud.Tap(BonusType::MultifunctionalHammer);
  // The order matters here: a dragged worker is let go first, then the bonus starts, then the
  // click sounds. The 2 is the number of the hammer's BonusType.
  EXPECT_EQ(hud.Take(), (Names{"drop", "start 2", "sound BonusClick"}));
  EXPECT_EQ(slot.State(), State::Applying);
  EXPECT_GT(hammer.GetLastTime(), 0) << "the hammer is armed";
  EXPECT_EQ(hud.Shown(BonusType::MultifunctionalHammer), (Names{"IconActive", "CountContent", "Timer"}));
  // While it runs, the level's particles play in front of its slot.
  auto& effects = hud.In<Game::FX::FXBonusSlotManager>();
  auto* effect = effects.Find(slot.GetGameObject());
  ASSERT_NE(effect, nullptr);
  const Engine::Vec3 at = slot.GetGameObject().Position();
  // One unit less in z than the slot, with x and y unchanged: a slot at z 0 has its effect at z
  // -1.
  EXPECT_EQ(effect->GetGameObject().Position(), (Engine::Vec3{at.x, at.y, at.z - 1}));
  EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());

  // The same tap in the Applying state cancels instead of starting again, with a sound of its own.
  hud.Tap(BonusType::MultifunctionalHammer);
  EXPECT_EQ(hud.Take(), (Names{"drop", "cancel 2", "sound BonusCancel"}));
  EXPECT_EQ(effects.Find(slot.GetGameObject()), nullptr) << "taken back, its effect goes";
  EXPECT_EQ(effects.ShownCount(), 0);
  EXPECT_EQ(hammer.GetLastTime(), 0);
  EXPECT_EQ(slot.State(), State::None);
  EXPECT_EQ(HudTest::TextOf(slot.CountText()), "3") << "a hammer taken back is not spent";

  // None left: the slot shows it is used up, and a tap only clicks.
  hammer.Settings().CountBonus = 0;
  hud.In<DI::SignalBus>().Fire(Game::Managers::BonusManager::Signals::BonusCountChangedSignal{});
  EXPECT_EQ(slot.State(), State::Empty);
  EXPECT_EQ(hud.Shown(BonusType::MultifunctionalHammer), (Names{"IconOff", "EmptyContent"}));
  hud.Tap(BonusType::MultifunctionalHammer);
  // Neither start nor cancel is sent, and the sound is the ordinary button click instead of the
  // bonus one.
  EXPECT_EQ(hud.Take(), (Names{"drop", "sound ButtonClick"}));
  EXPECT_EQ(slot.State(), State::Empty);
}

TEST(HudBonusBar, AfterTheLevelIsWonTapsChangeNothing) {
  BonusBarWorld hud;
  if (!hud.Play(2)) return;
  hud.Level.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::Victory);
  // Throws away whatever the change to Victory recorded, so the check below sees the tap alone.
  hud.Take();
  hud.Tap(BonusType::MultifunctionalHammer);
  // Even "drop" is missing, unlike with a locked or used-up slot: after the win the tap is ignored
  // before it gets that far. On level 2 the same tap would otherwise start the hammer.
  EXPECT_TRUE(hud.Take().empty());
}

}  // namespace
