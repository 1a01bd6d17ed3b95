#pragma once
#include "platform/core/Subscription.h"

namespace DI {

// A handler on a signal bus: the engine's subscription type, so one style serves every list of
// handlers. Unsubscribes when destroyed.
using Subscription = ::Engine::Subscription;

}  // namespace DI
