/*
 * Carries a button through one press: the base class steps the state, the press listeners are
 * told, and the button goes back up unless it was marked complete. The layer from before the press
 * is kept aside until the button rises.
 */
#include "objects/Buttons/ButtonController.h"

#include <algorithm>

#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities::Interactable {

void ButtonController::OnInteractionFinished(int multiplier) {
  const auto before = Layer;
  ForwardStateController::OnInteractionFinished(multiplier);
  // If the base step leaves the button no longer alive, listeners hear nothing and the layer stays
  // as it is.
  if (!_isAlive) return;
  if (Layer != before) KeepLayerBeforePress(before);
  Tell(Press);
  // A listener may call Complete during Tell; the button then stays down on its lowered layer
  // until Return.
  if (!_isCompleted) {
    SetState(0);
    RestoreLayer();
    _isCompleted = false;
  }
}

void ButtonController::Return() {
  SetState(0);
  RestoreLayer();
  _isCompleted = false;
}

void ButtonController::Subscrube(const void* listener, Action action) { Add(Press, listener, std::move(action)); }

void ButtonController::Add(std::vector<Listener>& listeners, const void* key, Action action) {
  if (!action) return;
  // The key alone decides: a second action under a known key is dropped and the first one stays.
  if (std::any_of(listeners.begin(), listeners.end(), [key](const Listener& one) { return one.Key == key; })) return;
  listeners.push_back({key, std::move(action)});
}

void ButtonController::Tell(const std::vector<Listener>& listeners) {
  // Walks a copy, because a listener that registers another one could reallocate the vector under
  // the loop.
  const std::vector<Listener> now = listeners;
  for (const Listener& listener : now)
    if (listener.Call) listener.Call(*this);
}

void ButtonController::KeepLayerBeforePress(Components::EVirtualLayer before) {
  if (!_layerBeforePress) _layerBeforePress = before;
}

void ButtonController::RestoreLayer() {
  // Each press that lands on the pressed state lowers the layer; up again, the button is drawn
  // where it was, so presses never push it below the lowest layer.
  if (!_layerBeforePress) return;
  Layer = *_layerBeforePress;
  _layerBeforePress.reset();
  Managers::AlignManager::AlignManager::Realign(*this);
}

std::string ButtonController::CheckComposition(const std::vector<IState*>& states) const {
  if (states.size() < 2)
    return "has " + std::to_string(states.size()) + " state(s); a button needs its up and its pressed state";
  return {};
}

}  // namespace Game::Entities::Interactable
