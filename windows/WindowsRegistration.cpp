#include "windows/WindowsRegistration.h"

#include "platform/context/InstallerRegistry.h"
#include "windows/BriefingWindow/BriefingWindowInstaller.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindowInstaller.h"
#include "windows/WindowManager/WindowManagerInstaller.h"

namespace Game {

void RegisterWindows(Context::InstallerRegistry& installers) {
  installers.Register<UI::Windows::WindowManagerInstaller>("WindowManagerInstaller");
  installers.Register<UI::Windows::LoadingLevelWindow::LoadingLevelWindowInstaller>("LoadingLevelWindowInstaller");
  installers.Register<UI::Windows::BriefingWindow::BriefingWindowInstaller>("BriefingWindowInstaller");
}

}  // namespace Game
