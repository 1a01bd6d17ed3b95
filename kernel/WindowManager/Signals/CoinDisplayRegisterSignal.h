#pragma once

namespace Game::UI {
class ICoinDisplay;
}

namespace Game::UI::Windows::Signals {

// The menus' coin counter announces itself when it is made.
struct CoinDisplayRegisterSignal {
  ICoinDisplay* CoinDisplay = nullptr;
};

}  // namespace Game::UI::Windows::Signals
