#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the windows' installers available to scene data by name: "WindowManagerInstaller". Call once,
// after the lower subsystems' registrations.
void RegisterWindows(Context::InstallerRegistry& installers);

}  // namespace Game
