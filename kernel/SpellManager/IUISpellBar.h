#pragma once
#include "kernel/SpellManager/ESpellType.h"
#include "platform/core/Math.h"

namespace Game::UI {

class IUISpellButton;

// The HUD's spell bar, as the things that fill it (the star items), the tutorial and the guide see it.
class IUISpellBar {
 public:
  virtual ~IUISpellBar() = default;
  // The world position of the bar: where a collected star flies to.
  virtual Engine::Vec3 GetPosition() const = 0;
  // The world position of the marker riding on the mana level.
  virtual Engine::Vec3 GetProgressPosition() const = 0;
  // The first button of that spell, in the order they were made; none for a spell the level lacks.
  virtual IUISpellButton* GetSpellButton(Managers::SpellManager::ESpellType spellType) const = 0;
};

}  // namespace Game::UI
