#pragma once
#include <map>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}

namespace Game::Managers::BonusManager {

class ICancelAviability;

// Whether each bonus can be used at this moment, for the HUD slots: the hammer while some object
// takes it (when none does, an armed hammer is disarmed), the cancel bonus while an order can still
// be undone. The level's registry and cancel stack are optional: without them nothing is usable.
class BonusAviabilityHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  BonusAviabilityHandler(InteractableManager::IInteractableManager* interactableManager,
                         ICancelAviability* cancelAviability, DI::SignalBus& signalBus);
  ~BonusAviabilityHandler() override;
  // Listens from here, after the bonus manager has made its bonuses: a hammer hears its own stop
  // before this re-check may disarm it.
  void Initialize() override;
  void Dispose() override;

  bool IsAviabilityBonus(BonusType type) const;
  void CheckAll();
  void Check(BonusType type);

 private:
  InteractableManager::IInteractableManager* _interactableManager;
  ICancelAviability* _cancelAviability;
  DI::SignalBus& _signalBus;
  std::map<BonusType, bool> _aviabilityBonus;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Managers::BonusManager
