#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the HUD's installers available to scene data by name: "UIGlobalCanvasInstaller",
// "UITimeDisplayInstaller" and "ProgressBarsInstaller". Call once, after the lower subsystems'
// registrations.
void RegisterHud(Context::InstallerRegistry& installers);

}  // namespace Game
