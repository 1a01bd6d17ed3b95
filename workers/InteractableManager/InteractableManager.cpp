#include "workers/InteractableManager/InteractableManager.h"

#include <algorithm>

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::InteractableManager {

using Entities::Interactable::Signals::InteractableCreatedSignal;
using Entities::Interactable::Signals::InteractableDestroyedSignal;

InteractableManager::InteractableManager(DI::SignalBus& signalBus) : _signalBus(signalBus) {}

void InteractableManager::Initialize() {
  _created = _signalBus.Subscribe<InteractableCreatedSignal>([this](const InteractableCreatedSignal& signal) {
    auto* target = signal.InteractableTarget;
    if (!target) return;
    if (std::find(_interactableTargets.begin(), _interactableTargets.end(), target) != _interactableTargets.end())
      return;
    _interactableTargets.push_back(target);
  });
  _destroyed = _signalBus.Subscribe<InteractableDestroyedSignal>([this](const InteractableDestroyedSignal& signal) {
    auto it = std::find(_interactableTargets.begin(), _interactableTargets.end(), signal.InteractableTarget);
    if (it != _interactableTargets.end()) _interactableTargets.erase(it);
  });
}

void InteractableManager::Dispose() {
  _created.Unsubscribe();
  _destroyed.Unsubscribe();
}

}  // namespace Game::Managers::InteractableManager
