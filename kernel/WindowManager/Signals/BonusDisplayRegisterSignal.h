#pragma once

namespace Game::UI {
class IUIBonusDisplay;
}

namespace Game::UI::Windows::Signals {

// The level's bonus bar announces itself once the level's settings are known.
struct BonusDisplayRegisterSignal {
  IUIBonusDisplay* UIBonusDisplay = nullptr;
};

}  // namespace Game::UI::Windows::Signals
