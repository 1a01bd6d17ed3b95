#include "hud/HudRegistration.h"

#include "hud/Canvases/UIGlobalCanvasInstaller.h"
#include "hud/ProgressBars/ProgressBarsInstaller.h"
#include "hud/ResourcesChooserStandIn/ResourcesChooserStandInInstaller.h"
#include "hud/UITimeDisplay/UITimeDisplayInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterHud(Context::InstallerRegistry& installers) {
  installers.Register<UI::UIGlobalCanvasInstaller>("UIGlobalCanvasInstaller");
  installers.Register<UI::UITimeDisplayInstaller>("UITimeDisplayInstaller");
  installers.Register<UI::ProgressBarsInstaller>("ProgressBarsInstaller");
  installers.Register<UI::ResourcesChooserStandInInstaller>("ResourcesChooserStandInInstaller");
}

}  // namespace Game
