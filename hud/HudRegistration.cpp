#include "hud/HudRegistration.h"

#include <memory>

#include "hud/Canvases/UIGlobalCanvasInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterHud(Context::InstallerRegistry& installers) {
  installers.Register("UIGlobalCanvasInstaller", [](const nlohmann::json&, Context::InstallContext& context) {
    return std::make_unique<UI::UIGlobalCanvasInstaller>(context);
  });
}

}  // namespace Game
