#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Engine {
class GameObject;
}

namespace Game::UI {

// The level's bar of bonus slots, as the bonus flights see it.
class IUIBonusDisplay {
 public:
  virtual ~IUIBonusDisplay() = default;
  // The slot of that bonus, or the bar itself when the level has no such slot: where a flight lands.
  virtual Engine::GameObject& GetBonusSlotPosition(Managers::BonusManager::BonusType type) = 0;
  // The slot's object; none for a bonus without a slot.
  virtual Engine::GameObject* GetBonusSlot(Managers::BonusManager::BonusType type) = 0;
};

}  // namespace Game::UI
