#include "windows/WindowManager/ErrorWindowOpener.h"

#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

void ErrorWindowOpener::ShowNetworkErrorWindow() { _windows.Show<NetworkErrorWindow::NetworkErrorWindow>(); }

void ErrorWindowOpener::ShowGenericErrorWindow(std::vector<std::any> args) {
  _windows.Show<GenericErrorWindow::GenericErrorWindow>(std::move(args));
}

}  // namespace Game::UI::Windows
