#pragma once

namespace Engine {
class GameObject;
}

namespace Game::FX {

// The particle effect in front of a bonus slot of the level's HUD while the slot's bonus is being
// applied: at most one per slot, the slot's scene object being the key.
class IFXBonusSlotManager {
 public:
  virtual ~IFXBonusSlotManager() = default;
  // Plays the effect at the slot's world position, one unit nearer the camera, unless it has one.
  virtual void Show(Engine::GameObject& slot) = 0;
  // Puts the slot's effect away when it has one.
  virtual void Hide(Engine::GameObject& slot) = 0;
};

}  // namespace Game::FX
