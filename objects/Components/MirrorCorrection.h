#pragma once
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::Components {

// A building drawn mirrored (negative x scale) would mirror its numbers too: the part that shows
// them is mirrored back.
inline void CorrectMirror(const Engine::GameObject& building, Engine::GameObject& shown) {
  if (building.LocalScale().x >= 0) return;
  Engine::Vec3 scale = shown.LocalScale();
  scale.x = -scale.x;
  shown.SetLocalScale(scale);
}

}  // namespace Game::Entities::Interactable::Components
