#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Context {
class InstallerRegistry;
}

namespace Game {

struct AudioPlatform;

// Makes the sound, music and text installers ("AudioManagerInstaller", "MusicManagerInstaller",
// "AudioSettingsInstaller", "LocalizationSystemInstaller") and the "AudioSource" and "LocalizedText"
// components available to scene data, by name. Call once, before the boot scene loads.
void RegisterAudioAndTexts(const AudioPlatform& platform, Engine::ComponentRegistry& components,
                           Context::InstallerRegistry& installers);

}  // namespace Game
