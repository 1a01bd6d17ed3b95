#pragma once
#include <functional>
#include <vector>

#include "effects/FXHammerManager/FXHammer.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXHammer/IFXHammerManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Sequence.h"

namespace Tween {
class TweenSystem;
}

namespace Game::FX {

using FXHammerPool = Helpers::CustomMemoryPool<FXHammer>;

// The hammers over the objects the armed hammer can strike. Shown, a hammer hops twice where it
// stands while it fades in; applied, it winds up (a 45° turn while it rises up and to the left, 0.4 s)
// and strikes (a 90° turn back onto its place, 0.2 s), then goes away and the caller hears of it.
class FXHammerManager final : public IFXHammerManager, public DI::IDisposable {
 public:
  static constexpr float JumpHeight = 0.5f;
  static constexpr int JumpCount = 2;
  static constexpr float JumpSeconds = 0.3f;
  static constexpr float FadeInSeconds = 0.2f;
  static constexpr float WindUpDegrees = 45;
  static constexpr float WindUpSeconds = 0.4f;
  static constexpr float StrikeDegrees = -90;
  static constexpr float StrikeSeconds = 0.2f;

  FXHammerManager(FXHammerPool& pool, Tween::TweenSystem& tweens) : _hammerPool(pool), _tweens(tweens) {}

  void Show(Managers::BonusManager::IHammerBonusProvider& provider) override;
  // A swing cut short here still tells its caller, so the struck object is not left waiting.
  void Hide(Managers::BonusManager::IHammerBonusProvider& provider) override;
  void Apply(Managers::BonusManager::IHammerBonusProvider& provider, std::function<void()> onEnd) override;
  // The hammers stop where they are and go back to the pool while it is there; no caller hears.
  void Dispose() override;

  // The object's hammer, or none.
  FXHammer* Find(const Managers::BonusManager::IHammerBonusProvider& provider) const;
  int ShownCount() const { return static_cast<int>(_hammers.size()); }

 private:
  struct Shown {
    const Managers::BonusManager::IHammerBonusProvider* Provider = nullptr;
    Engine::Handle<Engine::Component> Hammer;
    Tween::Sequence Sequence;
    std::function<void()> OnEnd;  // set while it swings
  };
  std::vector<Shown>::iterator Entry(const Managers::BonusManager::IHammerBonusProvider& provider);
  void Return(Shown& shown);

  FXHammerPool& _hammerPool;
  Tween::TweenSystem& _tweens;
  std::vector<Shown> _hammers;
};

}  // namespace Game::FX
