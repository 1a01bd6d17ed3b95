#pragma once
#include "platform/core/Component.h"

namespace Game::UI {

// Marks the root of the application's canvas (windows, fade, reward flights). Stand-in: the HUD
// subsystem gives it its camera later.
class UIGlobalCanvas final : public Engine::Component {};

}  // namespace Game::UI
