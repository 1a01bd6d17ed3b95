/*
 * Turns requests for error and popup windows into Show calls on the window manager, so callers
 * need not name the window classes.
 */
#include "windows/WindowManager/ErrorWindowOpener.h"

#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindowParams.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

void ErrorWindowOpener::ShowNetworkErrorWindow() { _windows.Show<NetworkErrorWindow::NetworkErrorWindow>(); }

void ErrorWindowOpener::ShowGenericErrorWindow(std::vector<std::any> args) {
  _windows.Show<GenericErrorWindow::GenericErrorWindow>(std::move(args));
}

void PopupOpener::OpenPopup(const FailPromoWindow::PopupRequest& request) {
  // The values are matched by position, so this list must follow the field order of
  // GenericPopupWindowParams; the last field is left empty.
  GenericPopupWindowParams params{request.HeaderText, request.MessageText, request.OkText, request.ScreenType,
                                  request.Sprite, {}};
  _windows.Show<GenericPopupWindow::GenericPopupWindow>({std::any(std::move(params))});
}

}  // namespace Game::UI::Windows
