#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the effects' installers available to scene data by name: "FXPlayerInstaller",
// "FXOutlineManagerInstaller". Call once, after the objects' registration.
void RegisterEffects(Context::InstallerRegistry& installers);

}  // namespace Game
