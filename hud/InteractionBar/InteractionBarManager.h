#pragma once
#include "kernel/InteractionBar/IInteractionBarManager.h"

namespace Game::UI::InteractionBar {

// The interaction bars over objects being worked on. The bars themselves come with the HUD; for
// now it keeps the factors the level rules hand it.
class InteractionBarManager final : public IInteractionBarManager {
 public:
  float TotemMultiplier() const override { return _totemMultiplier; }
  void SetTotemMultiplier(float multiplier) override { _totemMultiplier = multiplier; }
  void SetBoosterMultiplier(float multiplier) override { _boosterMultiplier = multiplier; }
  void SetSpellMultiplier(float multiplier) override { _spellMultiplier = multiplier; }
  float BoosterMultiplier() const { return _boosterMultiplier; }
  float SpellMultiplier() const { return _spellMultiplier; }

 private:
  float _totemMultiplier = 1;
  float _boosterMultiplier = 1;
  float _spellMultiplier = 1;
};

}  // namespace Game::UI::InteractionBar
