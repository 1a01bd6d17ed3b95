#include "windows/WindowsRegistration.h"

#include <memory>

#include "platform/context/InstallerRegistry.h"
#include "windows/WindowManager/WindowManagerInstaller.h"

namespace Game {

void RegisterWindows(Context::InstallerRegistry& installers) {
  installers.Register("WindowManagerInstaller",
                      [](const nlohmann::json&, Context::InstallContext&) -> std::unique_ptr<DI::Installer> {
                        return std::make_unique<UI::Windows::WindowManagerInstaller>();
                      });
}

}  // namespace Game
