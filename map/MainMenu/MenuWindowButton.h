#pragma once
#include <string>

#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Buttons {

// Stand-in for the menu's option buttons until the menu has its own: its button opens the window an
// authored name stands for, with that window's arguments from the menu ("Settings": the settings;
// "Quit": the exit confirmation that quits the game; "Leaderboard": the leaderboard's general page;
// "Profiles": the profile list; "Difficulty": the difficulty switch with its cancel button). Until
// the menu has its opening, the buttons also tell the game the menu is up once its scene is.
class MenuWindowButton final : public DI::IInitializable {
 public:
  // Whether `window` is a name of the table.
  static bool IsKnown(const std::string& window);

  // The button, the manager and the bus must outlive this; `window` is a name of the table.
  MenuWindowButton(::UI::Button& button, std::string window, Windows::IWindowManager& windows, DI::SignalBus& bus);
  void OnClick();
  // The scene is up: MenuLaunchedSignal.
  void Initialize() override;

 private:
  std::string _window;
  Windows::IWindowManager& _windows;
  DI::SignalBus& _bus;
  Engine::Subscription _click, _sound;
};

}  // namespace Game::UI::Buttons
