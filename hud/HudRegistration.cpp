#include "hud/HudRegistration.h"

#include "hud/Canvases/UIGlobalCanvasInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterHud(Context::InstallerRegistry& installers) {
  installers.Register<UI::UIGlobalCanvasInstaller>("UIGlobalCanvasInstaller");
}

}  // namespace Game
