#pragma once

namespace Game::UI::Windows::Signals {

// A window of this scope finished closing.
struct CloseWindowSignal {};

}  // namespace Game::UI::Windows::Signals
