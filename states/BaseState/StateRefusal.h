#pragma once
#include <string>

#include "platform/di/SignalBus.h"

namespace DI {
class Resolver;
}

namespace Game::Entities::Interactable::States {

class BaseState;

// A stage whose authored settings cannot work refuses its object: the error names the stage's
// class, the object and the field, and the object leaves as soon as it has been announced (so
// whatever counts objects hears of it both ways); the level goes on. `keep` holds the wait for the
// announcement and must live as long as the stage.
void RefuseObject(BaseState& state, DI::Resolver& resolver, const std::string& stateType, const std::string& field,
                  const std::string& why, DI::Subscription& keep);

// The path of the stage's object (the facade's, its parent), for messages.
std::string FacadePath(const BaseState& state);

// Whether the stage's FloatParam0 is above 0 (a stage without a balance asset has none to check).
bool HasPositiveParam(const BaseState& state);

}  // namespace Game::Entities::Interactable::States
