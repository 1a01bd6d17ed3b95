#pragma once
#include <memory>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Tween {
class TweenSystem;
}
namespace Game::FX {
class IFXHammerManager;
}
namespace Game::Managers::BonusManager {
class BonusManager;
class IHammerBonusProvider;
}  // namespace Game::Managers::BonusManager
namespace Game::Entities::Interactable::Interfaces {
class IBonusEffectProvider;
class IIgnoreBonusProvider;
class IInputHandler;
class IRecoveryBonusProvider;
}  // namespace Game::Entities::Interactable::Interfaces

namespace Game::Entities::Interactable::Handlers {

// How one object takes the level's bonuses. While the hammer is armed, an object the hammer can
// finish shows the hammer over it, lights up, and a tap on it strikes instead of ordering work; the
// strike spends the hammer at once (every other object disarms) and, when the swing ends, finishes
// the object's job. The quick-recovery bonus speeds up the object's restoring while it runs.
class InteractableBonusHandler final : public DI::IDisposable {
 public:
  struct Collaborators {
    DI::SignalBus* Bus = nullptr;
    Interfaces::IRecoveryBonusProvider* Recovery = nullptr;
    Managers::BonusManager::IHammerBonusProvider* Hammer = nullptr;
    Interfaces::IBonusEffectProvider* Effects = nullptr;
    Interfaces::IInputHandler* Input = nullptr;
    // The object's controller when it alone decides about the hammer (mole-hills), else null.
    Interfaces::IIgnoreBonusProvider* Ignore = nullptr;
    // Null: the hammer's multiplier is 1.
    Managers::BonusManager::BonusManager* Bonuses = nullptr;
    // Null: the swing has no picture and ends on the next frame.
    FX::IFXHammerManager* HammerEffect = nullptr;
    Tween::TweenSystem* Tweens = nullptr;
  };

  // Made at once in the object's scope (after its tap input); nothing in a scope without a tap
  // input or a bus on which the bonus signals are declared.
  static void Bind(DI::Container& container);

  explicit InteractableBonusHandler(const Collaborators& collaborators);
  ~InteractableBonusHandler() override;

  void Dispose() override;

  bool IsActiveHammerBonus() const { return _isActiveHammerBonus; }
  bool IsApplyingHammerBonus() const { return _isApplyingHammerBonus; }

 private:
  using BonusType = Managers::BonusManager::BonusType;
  void OnStartBonus(BonusType type);
  void OnStopBonus(BonusType type);
  void OnUpdateBonus(BonusType type);
  void StartHammer();
  void Strike();
  void OnSwingEnded();
  void StopEffects();
  void Listen();
  void StopListening();
  float HammerMultiplier() const;

  Collaborators _c;
  bool _isActiveHammerBonus = false;
  bool _isApplyingHammerBonus = false;
  bool _isListen = false;
  float _acceleration = 1.0f;
  std::vector<DI::Subscription> _subscriptions;
  DI::Subscription _updateBonus;
  // The swing's end may come after the object is gone: the callback checks this first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  Tween::TweenHandle _swingWithoutEffect;
};

}  // namespace Game::Entities::Interactable::Handlers
