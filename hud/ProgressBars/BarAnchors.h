#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::Entities::Interactable::Interfaces {
class IResourceDropSettingsProvider;
}
namespace Game::UI {

// Where a bar over a state stands: its linear or its round anchor.
Engine::Vec3 LinearAnchorOf(const Entities::Interactable::States::BaseState& state);
Engine::Vec3 RoundAnchorOf(const Entities::Interactable::States::BaseState& state);
// A tap source's round anchor, or the position of its object when it gives none.
Engine::Vec3 RoundAnchorOf(const Entities::Interactable::Interfaces::IResourceDropSettingsProvider& source);

}  // namespace Game::UI
