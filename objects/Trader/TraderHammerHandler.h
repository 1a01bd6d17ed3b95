#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::BonusManager::Signals {
struct HammerBonusApplied;
}
namespace Game::Entities::Interactable {
class IStateController;
}

namespace Game::Entities::Interactable::Handlers {

// The trader's answer to the hammer used anywhere in the level: a hammer that finished, for free,
// an object whose single cost is what this trader sells takes one trade away from it.
class TraderHammerHandler : public DI::IInitializable, public DI::IDisposable {
 public:
  TraderHammerHandler(IStateController& traderController, DI::SignalBus& signalBus)
      : _signalBus(signalBus), _traderController(traderController) {}
  // Listens to the level's hammer and takes the trader's Give as it is now.
  void Initialize() override;
  void Dispose() override;

 private:
  void OnHammerBonusApplied(const Managers::BonusManager::Signals::HammerBonusApplied& signal);

  DI::SignalBus& _signalBus;
  IStateController& _traderController;
  std::vector<ResourceStack> _giveResources;
  DI::Subscription _hammerBonusApplied;
};

}  // namespace Game::Entities::Interactable::Handlers
