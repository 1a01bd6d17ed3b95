/*
 * Places a slot's particle effect at the slot's position, with z lowered by TowardsCamera to bring
 * it in front.
 */
#include "effects/FXBonusSlot/FXBonusSlotManager.h"

namespace Game::FX {

void FXBonusSlotManager::Show(Engine::GameObject& slot) {
  FXBonusSlotEffect* effect = _particleSystems.Add(slot);
  if (!effect) return;
  const Engine::Vec3 at = slot.Position();
  effect->GetGameObject().SetPosition({at.x, at.y, at.z - TowardsCamera});
}

}  // namespace Game::FX
