#pragma once
#include <any>
#include <vector>

#include "services/Interfaces/IErrorWindowOpener.h"
#include "windows/FailPromoWindow/IPopupOpener.h"

namespace Game::UI::Windows {

class WindowManager;

// The outside services' error dialogs, shown through the window manager (which pauses the game).
class ErrorWindowOpener final : public Managers::Interfaces::IErrorWindowOpener {
 public:
  explicit ErrorWindowOpener(WindowManager& windows) : _windows(windows) {}
  void ShowNetworkErrorWindow() override;
  void ShowGenericErrorWindow(std::vector<std::any> args) override;

 private:
  WindowManager& _windows;
};

// The generic popup over the windows open now (the extra-time offer's no-coins notice).
class PopupOpener final : public FailPromoWindow::IPopupOpener {
 public:
  explicit PopupOpener(WindowManager& windows) : _windows(windows) {}
  void OpenPopup(const FailPromoWindow::PopupRequest& request) override;

 private:
  WindowManager& _windows;
};

}  // namespace Game::UI::Windows
