#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Context {
class InstallerRegistry;
}

namespace Game {

struct AudioPlatform;
struct FramePlatform;

// Makes the frame's authored component types and installers available to scene data, by name:
// boot and splash, scenes and fades, configuration, helpers, input, sound, music and texts.
// Call once, after the platform's own registrations and before the boot scene loads.
void RegisterFrame(const FramePlatform& platform, const AudioPlatform& audio, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers);

}  // namespace Game
