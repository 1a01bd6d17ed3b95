#pragma once
#include <functional>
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
namespace Game::Managers::LifesManager {
class LifesManager;
}

namespace Game::UI::Buttons {

// Stand-in for the menu's option buttons until the menu has its own: its button opens the window an
// authored name stands for, with that window's arguments from the menu ("Settings": the settings;
// "Quit": the exit confirmation that quits the game; "Leaderboard": the leaderboard's general page;
// "Achievements": the achievements list; "Promo": the promotion grid; "Lives": the lives refill while
// lives are missing, else only the refusal sound; "Profiles": the profile list; "Difficulty": the
// difficulty switch with its cancel button). Until the menu has its opening, the buttons also tell the
// game the menu is up once its scene is.
class MenuWindowButton final : public DI::IInitializable {
 public:
  // Whether `window` is a name of the table.
  static bool IsKnown(const std::string& window);

  // The button, the manager and the bus must outlive this; `window` is a name of the table.
  // `lifes` finds the scene's lives when "Lives" is pressed (none: the lives count as full).
  MenuWindowButton(::UI::Button& button, std::string window, Windows::IWindowManager& windows, DI::SignalBus& bus,
                   std::function<Managers::LifesManager::LifesManager*()> lifes = {});
  void OnClick();
  // The scene is up: MenuLaunchedSignal.
  void Initialize() override;

 private:
  void OnLivesClick();

  std::string _window;
  Windows::IWindowManager& _windows;
  DI::SignalBus& _bus;
  std::function<Managers::LifesManager::LifesManager*()> _lifes;
  Engine::Subscription _click, _sound;
};

}  // namespace Game::UI::Buttons
