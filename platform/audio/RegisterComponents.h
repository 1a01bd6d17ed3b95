#pragma once

namespace Engine {
class ComponentRegistry;
class IPackagedData;
class ILog;
}  // namespace Engine

namespace Audio {

class AudioSystem;

// Makes "AudioSource" available to scene data. Fields: "clip" (a packaged ".wav" path, read at once),
// "loop", "volume", "output" (a mixer group name). A clip that cannot be read is logged and left out.
// Everything passed must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, AudioSystem& system, const Engine::IPackagedData& packaged,
                        Engine::ILog& log);

}  // namespace Audio
