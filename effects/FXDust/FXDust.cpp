/*
 * Readies a pooled dust cloud for reuse, so no position or scale survives from its last showing.
 */
#include "effects/FXDust/FXDust.h"

#include "platform/core/GameObject.h"

namespace Game::FX {

void FXDust::OnSpawn(const Engine::Vec3& position) {
  Play();
  Engine::GameObject& object = GetGameObject();
  object.SetPosition(position);
  object.SetLocalScale({1, 1, 1});
}

}  // namespace Game::FX
