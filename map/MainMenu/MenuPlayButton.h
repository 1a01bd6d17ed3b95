#pragma once
#include "platform/core/Subscription.h"

namespace UI {
class Button;
}

namespace Game::UI::Buttons {

class LevelLauncher;

// Stand-in for the menu's way into the levels until the map exists: its button starts the first
// level, when a pack on the device holds it.
class MenuPlayButton {
 public:
  static constexpr int Level = 0;

  // The button and the launcher must outlive this.
  MenuPlayButton(::UI::Button& button, LevelLauncher& launcher);
  void OnPlayButton();

 private:
  LevelLauncher& _launcher;
  Engine::Subscription _click;
};

}  // namespace Game::UI::Buttons
