/*
 * Shows a pooled coin at a given point, with the scale put back to 1 after earlier growth, and
 * hides it on return.
 */
#include "effects/FXCoinManager/FXCoin.h"

#include "platform/core/GameObject.h"

namespace Game::FX {

void FXCoin::Spawned(Engine::Vec3 position) {
  Engine::GameObject& object = GetGameObject();
  object.SetActive(true);
  object.SetPosition(position);
  object.SetLocalScale({1, 1, 1});
}

void FXCoin::Despawned() { GetGameObject().SetActive(false); }

}  // namespace Game::FX
