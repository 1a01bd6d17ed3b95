#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Context {
class InstallerRegistry;
}

namespace Game {

struct FramePlatform;

// Makes the game's authored component types and installers available to scene data, by name.
// Call once, after the platform's own registrations and before the boot scene loads.
void RegisterFrame(const FramePlatform& platform, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers);

}  // namespace Game
