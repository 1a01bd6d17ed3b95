#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the installers of the network-time and engine-object-guard services available to scene
// data by name: "NetworkTimeManagerInstaller" {"TimeServerHost", "TimeServerPort"} and
// "ResourceGuardInstaller". (The reachability and free-space checks come with
// "PackManagerInstaller".) Call once, before the boot scene loads.
void RegisterNetworkServices(Context::InstallerRegistry& installers);

}  // namespace Game
