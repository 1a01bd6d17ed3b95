#pragma once

namespace Game::Entities::Interactable::Interfaces {
class IPathController;
class ISelectStateProvider;

// The select object standing on one of `object`'s waypoints (the flower bed beside a hidden drop
// spot): the first object attached to them or connected to be notified, in waypoint order, that is
// one; null when none is.
ISelectStateProvider* FindSelectSource(const IPathController& object);
}  // namespace Game::Entities::Interactable::Interfaces
