/*
 * Combines a component's own flag with its object's state, and reports flag changes to the world.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Read before the flag changes, so the world can compare both states.
  bool wasActive = IsActiveAndEnabled();
  _enabled = enabled;
  GetWorld().OnComponentEnabledChanged(*this, wasActive);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

}  // namespace Engine
