#pragma once

namespace Game::UI::Windows::Signals {

// A window of this scope opened: its animated character starts its opening again.
struct OpenWindowSignal {};

}  // namespace Game::UI::Windows::Signals
