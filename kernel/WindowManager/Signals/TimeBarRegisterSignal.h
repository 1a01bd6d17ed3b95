#pragma once

namespace Game::UI {
class IUITimeDisplay;
}

namespace Game::UI::Windows::Signals {

// A level's time display is up: whoever needs its positions (the windows) takes it from here.
struct TimeBarRegisterSignal {
  IUITimeDisplay* UITimeDisplay = nullptr;
};

}  // namespace Game::UI::Windows::Signals
