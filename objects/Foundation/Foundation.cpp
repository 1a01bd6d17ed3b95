/*
 * Shows building progress by switching on one object out of all those below the foundation.
 * Initialize gathers and hides them, and SetProgress does nothing until that has happened.
 */
#include "objects/Foundation/Foundation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RendererComponent.h"

namespace Game::Entities {

namespace {

// Depth first, a parent before its children: A with child A1, then B, gives A, A1, B. This order
// is the order of the steps.
void CollectBelow(const Engine::GameObject& object, std::vector<Engine::GameObject*>& into) {
  for (Engine::GameObject* child : object.Children()) {
    into.push_back(child);
    CollectBelow(*child, into);
  }
}

}  // namespace

void Foundation::Initialize() {
  MapEntity::Initialize();
  _transformsProgress.clear();
  CollectBelow(GetGameObject(), _transformsProgress);
  _isCollected = true;
  for (Engine::GameObject* step : _transformsProgress) step->SetActive(false);
  _renderer = GetGameObject().GetInChildren<Render::RendererComponent>(true);
}

Interactable::Interfaces::Bounds Foundation::GetBounds() const {
  if (_renderer) {
    const Engine::Rect rect = _renderer->WorldBounds();
    // The centre is the rectangle's corner plus half its size: x 2 and width 4 give 4.
    return {{rect.x + rect.width / 2, rect.y + rect.height / 2, GetGameObject().Position().z},
            {rect.width, rect.height, 0}};
  }
  return {GetGameObject().Position(), {1, 1, 1}};
}

void Foundation::SetProgress(float progress) {
  // A foundation authored without steps has nothing to show.
  if (!_isCollected || _transformsProgress.empty()) return;
  for (Engine::GameObject* step : _transformsProgress) step->SetActive(false);
  const float clamped = std::clamp(progress, 0.0f, 1.0f);
  const auto last = static_cast<float>(_transformsProgress.size() - 1);
  // The fraction is cut off, so with five steps 0.5 gives index 2 and 0.99 gives 3 (from 3.96);
  // the last step needs a full 1. The early return for an empty list also keeps size() - 1 from
  // wrapping round.
  const auto index = static_cast<size_t>(clamped * last);
  _transformsProgress[index]->SetActive(true);
}

}  // namespace Game::Entities
