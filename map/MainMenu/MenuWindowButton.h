#pragma once
#include <string>

#include "platform/core/Subscription.h"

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
// "Achievements": the achievements list; "Promo": the promotion grid).
class MenuWindowButton {
 public:
  // Whether `window` is a name of the table.
  static bool IsKnown(const std::string& window);

  // The button, the manager and the bus must outlive this; `window` is a name of the table.
  MenuWindowButton(::UI::Button& button, std::string window, Windows::IWindowManager& windows, DI::SignalBus& bus);
  void OnClick();

 private:
  std::string _window;
  Windows::IWindowManager& _windows;
  Engine::Subscription _click, _sound;
};

}  // namespace Game::UI::Buttons
