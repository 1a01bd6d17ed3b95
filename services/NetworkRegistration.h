#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the installers of the network, network-time, free-space and engine-object-guard services
// available to scene data by name: "NetworkManagerInstaller" {"UrlPackServer"},
// "FreeSpaceManagerInstaller", "NetworkTimeManagerInstaller" {"TimeServerHost", "TimeServerPort"}
// and "ResourceGuardInstaller". Call once, before the boot scene loads.
void RegisterNetworkServices(Context::InstallerRegistry& installers);

}  // namespace Game
