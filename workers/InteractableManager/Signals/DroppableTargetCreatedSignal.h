#pragma once

namespace Game::Entities::Interactable {
class IInteractableTarget;
}

namespace Game::Entities::Worker::Signals {

// The level's first object that takes a dropped worker has come into being; fired once a level.
// The target is left empty: its listeners only need to know that the level has one.
struct DroppableTargetCreatedSignal {
  Interactable::IInteractableTarget* InteractableTarget = nullptr;
};

}  // namespace Game::Entities::Worker::Signals
