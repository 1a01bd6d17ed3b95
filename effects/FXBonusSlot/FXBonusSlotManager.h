#pragma once
#include "effects/Common/EffectsByObject.h"
#include "effects/FXBonusSlot/FXBonusSlotEffect.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXBonusSlot/IFXBonusSlotManager.h"
#include "platform/di/IDisposable.h"

namespace Game::FX {

using FXBonusSlotEffectPool = Helpers::CustomMemoryPool<FXBonusSlotEffect>;

// The particles in front of the HUD's bonus slots whose bonus runs, one effect per slot.
class FXBonusSlotManager final : public IFXBonusSlotManager, public DI::IDisposable {
 public:
  // How much nearer the camera than its slot an effect stands.
  static constexpr float TowardsCamera = 1;

  explicit FXBonusSlotManager(FXBonusSlotEffectPool& pool) : _particleSystems(pool) {}

  void Show(Engine::GameObject& slot) override;
  void Hide(Engine::GameObject& slot) override { _particleSystems.Remove(slot); }
  // Every effect goes back to the pool while it is there.
  void Dispose() override { _particleSystems.Clear(); }

  // The slot's effect, or none.
  FXBonusSlotEffect* Find(const Engine::GameObject& slot) const { return _particleSystems.Find(slot); }
  int ShownCount() const { return _particleSystems.Count(); }

 private:
  EffectsByObject<FXBonusSlotEffect, FXBonusSlotEffectPool> _particleSystems;
};

}  // namespace Game::FX
