#pragma once
#include "effects/Common/EffectsByObject.h"
#include "effects/FXDust/FXDust.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "platform/di/IDisposable.h"

namespace Game::FX {

using FXDustPool = Helpers::CustomMemoryPool<FXDust, Engine::Vec3>;

// A dust cloud behind a building, one per building: a second Show for a building that has one is
// ignored, and a Hide for one that has none does nothing.
class FXDustManager final : public DI::IDisposable {
 public:
  // How much farther from the camera than its building a cloud stands.
  static constexpr float Behind = 10;

  explicit FXDustManager(FXDustPool& pool) : _fxDusts(pool) {}

  void Show(Engine::GameObject& go);
  void Hide(Engine::GameObject& go) { _fxDusts.Remove(go); }
  // Every cloud goes back to the pool while it is there.
  void Dispose() override { _fxDusts.Clear(); }

  FXDust* Find(const Engine::GameObject& go) const { return _fxDusts.Find(go); }
  int ShownCount() const { return _fxDusts.Count(); }

 private:
  EffectsByObject<FXDust, FXDustPool> _fxDusts;
};

}  // namespace Game::FX
