/*
 * Stands in for the icon locator where pictures do not matter. Its overrides ignore what they are
 * asked for and hand the callback a null sprite. The callback runs inside the call itself, before
 * the lookup returns, so a caller must have its own state ready before it asks.
 */
#pragma once
#include <string>

#include "kernel/UIIconLocator/IUIIconLocator.h"

// An icon locator that has no picture at all: every lookup answers none at once. A test stand-in
// overrides the lookups its test reads.
namespace KernelTest {

class MissingIcons : public Game::UI::IUIIconLocator {
 public:
  void GetResourceIconAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  // Goal icons can be asked for by goal or by name, under one method name. A derived class that
  // overrides just one of the two hides the other for calls made through the derived type; calls
  // through the interface still reach both.
  void GetGoalIconAsync(const Game::Managers::GoalManager::IGoal&, SpriteCallback c) override { c(nullptr); }
  void GetGoalIconAsync(const std::string&, SpriteCallback c) override { c(nullptr); }
  void GetBoosterIconAsync(const Game::Managers::BoosterManager::IBooster&, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetGamepadIconAsync(const std::string&, SpriteCallback c) override { c(nullptr); }
  void GetBonusIconAsync(const Game::Managers::BonusManager::IBonus&, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetWorkerIconAsync(Game::Entities::Enums::EWorkerType, SpriteCallback c) override { c(nullptr); }
  void GetIconToStringAsync(const std::string&, SpriteCallback c) override { c(nullptr); }
  void GetHintIconAsync(Game::UI::UIHintType, SpriteCallback c) override { c(nullptr); }
  // The number is dropped along with the effect, so a test that cares about either must override
  // this method.
  void GetFlyingResourceIconAsync(Game::Entities::Enums::EResourceEffectType, int, SpriteCallback c) override {
    c(nullptr);
  }
  void GetFlyingResourceGoldIconAsync(Game::Entities::Enums::EResourceEffectType, int, SpriteCallback c) override {
    c(nullptr);
  }
  void GetResourceIconMiniAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  void GetResourceTapIconAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  void GetOutlineIconAsync(Game::Effects::EOutlineType, Game::Effects::EOutlineThickness, SpriteCallback c) override {
    c(nullptr);
  }
  void GetSpellIconAsync(Game::Managers::SpellManager::ESpellType, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetSpellBackIconAsync(Game::Managers::SpellManager::ESpellType, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
};

}  // namespace KernelTest
