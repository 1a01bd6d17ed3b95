#pragma once

// The six signals of one object, declared in the object's own scope: a fire through the object's bus
// reaches only that object's handlers.
namespace Game::Entities::Interactable::Signals {

// The object's combined availability flag changed.
struct AviabilityChangedSignal {};
// The light system updated the object's point.
struct LightChangeSignal {
  bool SignalState = false;  // the point is lit
};
// The object's worker path flag changed.
struct PathAviabilityChangedSignal {
  bool Flag = false;  // a worker path to the object exists
};
// The object's resources flag changed.
struct ResourcesAviabilityChangedSignal {
  bool Flag = false;  // the stock holds the object's cost
};
// A worker (or the hammer) finished its work on the object.
struct InteractionFinishedSignal {};
// The object's current state changed, or a state changed its look.
struct StateChangedSignal {};

}  // namespace Game::Entities::Interactable::Signals
