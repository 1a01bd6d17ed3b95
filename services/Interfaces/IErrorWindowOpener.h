#pragma once
#include <any>
#include <vector>

namespace Game::Managers::Interfaces {

// Opens the error dialogs that the outside services show, through the window manager (which
// pauses the game for them). The windows subsystem supplies it with its real windows.
class IErrorWindowOpener {
 public:
  virtual ~IErrorWindowOpener() = default;
  // NetworkErrorWindow, without arguments.
  virtual void ShowNetworkErrorWindow() = 0;
  // GenericErrorWindow with its positional arguments: button text key, message text key, and
  // optionally the action of its button.
  virtual void ShowGenericErrorWindow(std::vector<std::any> args) = 0;
};

}  // namespace Game::Managers::Interfaces
