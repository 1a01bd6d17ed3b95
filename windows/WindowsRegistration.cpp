#include "windows/WindowsRegistration.h"

#include "platform/context/InstallerRegistry.h"
#include "windows/WindowManager/WindowManagerInstaller.h"

namespace Game {

void RegisterWindows(Context::InstallerRegistry& installers) {
  installers.Register<UI::Windows::WindowManagerInstaller>("WindowManagerInstaller");
}

}  // namespace Game
