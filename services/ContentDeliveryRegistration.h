#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the content-delivery installer available to scene data: "PackManagerInstaller" with
// {"UrlPackServer", "CountPack", "LengthPack"}, replacing the stand-in of the frame. Call after the
// frame's registration, before the boot scene loads.
void RegisterContentDelivery(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers);

}  // namespace Game
