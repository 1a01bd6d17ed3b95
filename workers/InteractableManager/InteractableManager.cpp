/*
 * Keeps a list of pointers to the live interactable objects in step with the created and destroyed
 * signals on the bus. Initialize subscribes the two handlers; OnCreated appends to the list,
 * OnDestroyed erases from it, and the first droppable target to arrive is announced by a further
 * signal. Both handlers assert that no walk is in progress before they change the list, using the
 * counter that BeginWalk and EndWalk keep.
 */
#include "workers/InteractableManager/InteractableManager.h"

#include <algorithm>
#include <cassert>

#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "platform/di/SignalBus.h"
#include "workers/InteractableManager/Signals/DroppableTargetCreatedSignal.h"

namespace Game::Managers::InteractableManager {

using Entities::Interactable::IDroppableTarget;
using Entities::Interactable::IInteractableTarget;
using Entities::Interactable::Signals::InteractableCreatedSignal;
using Entities::Interactable::Signals::InteractableDestroyedSignal;
using Entities::Worker::Signals::DroppableTargetCreatedSignal;

InteractableManager::InteractableManager(DI::SignalBus& signalBus) : _signalBus(signalBus) {}

void InteractableManager::Initialize() {
  // Both handlers capture this, so Dispose has to end the subscriptions before the manager goes
  // away.
  _created = _signalBus.Subscribe<InteractableCreatedSignal>(
      [this](const InteractableCreatedSignal& signal) { OnCreated(signal.InteractableTarget); });
  _destroyed = _signalBus.Subscribe<InteractableDestroyedSignal>(
      [this](const InteractableDestroyedSignal& signal) { OnDestroyed(signal.InteractableTarget); });
}

void InteractableManager::Dispose() {
  _created.Unsubscribe();
  _destroyed.Unsubscribe();
}

void InteractableManager::OnCreated(IInteractableTarget* target) {
  if (!target) return;
  // A repeated announcement returns before the assert and changes nothing. Each pointer is
  // therefore in the list at most once, which lets OnDestroyed stop at the first match.
  if (std::find(_interactableTargets.begin(), _interactableTargets.end(), target) != _interactableTargets.end())
    return;
  // Someone walking the live list would step over the new entry, or onto freed storage.
  assert(_walks == 0 && "an interactable object was registered during a walk of the registry");
  _interactableTargets.push_back(target);
  // The flag is tested before the cast, so the cast is no longer made once a droppable target has
  // been seen. With a plain A, then droppable B and C, the signal is fired for B alone.
  if (!_isDroppableTargets && dynamic_cast<IDroppableTarget*>(target)) {
    // Set before the signal is fired: a listener that creates another droppable target in response
    // does not set off a second announcement, and IsDroppableTargets already answers true.
    _isDroppableTargets = true;
    // Its listeners only need to know that the level has one.
    _signalBus.Fire(DroppableTargetCreatedSignal{});
  }
}

void InteractableManager::OnDestroyed(IInteractableTarget* target) {
  auto it = std::find(_interactableTargets.begin(), _interactableTargets.end(), target);
  // A target that was not registered, or was already erased, is ignored even during a walk; null
  // ends here too, since OnCreated does not store it.
  if (it == _interactableTargets.end()) return;
  assert(_walks == 0 && "an interactable object left the registry during a walk of it");
  // Erasing in place keeps the remaining targets in their order of creation.
  _interactableTargets.erase(it);
}

}  // namespace Game::Managers::InteractableManager
