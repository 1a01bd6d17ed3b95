#pragma once

namespace Game::UI::Windows::Signals {

// The active profile changed.
struct UpdateProfileBackSignal {};

}  // namespace Game::UI::Windows::Signals
