#pragma once

namespace Game::UI::Windows::Signals {

// A tutorial overlay opens: every hint bubble of the level goes.
struct HideAllHintSignal {};

}  // namespace Game::UI::Windows::Signals
