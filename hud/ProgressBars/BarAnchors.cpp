/*
 * Finds the point at which a bar is placed, for a state or for a resource source. A state answers
 * with its own linear or round anchor, while a source is first tried as an anchor provider and
 * then falls back to its object's position.
 */
#include "hud/ProgressBars/BarAnchors.h"

#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "platform/core/GameObject.h"
#include "states/BaseState/BaseState.h"

namespace Game::UI {

Engine::Vec3 LinearAnchorOf(const Entities::Interactable::States::BaseState& state) { return state.GetProgressBarPosition(); }

Engine::Vec3 RoundAnchorOf(const Entities::Interactable::States::BaseState& state) {
  return state.GetRoundProgressBarPosition();
}

Engine::Vec3 RoundAnchorOf(const Entities::Interactable::Interfaces::IResourceDropSettingsProvider& source) {
  // The source's static type promises no anchor, so the cast asks at run time whether the same
  // object also provides one.
  if (auto* anchor = dynamic_cast<const Entities::Interactable::Interfaces::IProgressBarSettingsProvider*>(&source))
    return anchor->GetRoundProgressBarPosition();
  Engine::GameObject* object = source.GetGameObject();
  // A source with neither an anchor nor an object yields the default vector.
  return object ? object->Position() : Engine::Vec3{};
}

}  // namespace Game::UI
