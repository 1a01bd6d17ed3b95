/*
 * Offsets a cloud along z: a building at z 5 gets its dust at z 15.
 */
#include "effects/FXDust/FXDustManager.h"

namespace Game::FX {

void FXDustManager::Show(Engine::GameObject& go) {
  const Engine::Vec3 at = go.Position();
  _fxDusts.Add(go, Engine::Vec3{at.x, at.y, at.z + Behind});
}

}  // namespace Game::FX
