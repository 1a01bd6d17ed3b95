/*
 * Connects names used in scene data to the sound, music and text types behind them. Services that
 * those types need from the platform, such as the audio system, the tweens and the device
 * language, are handed over at registration; the music and audio settings installers take none.
 */
#include "frame/Audio/AudioRegistration.h"

#include "frame/Audio/AudioManagerInstaller.h"
#include "frame/Audio/AudioPlatform.h"
#include "frame/Audio/AudioSettingsInstaller.h"
#include "frame/Audio/MusicManagerInstaller.h"
#include "frame/Localization/LocalizationSystemInstaller.h"
#include "frame/Localization/LocalizedText.h"
#include "platform/audio/RegisterComponents.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterAudioAndTexts(const AudioPlatform& platform, Engine::ComponentRegistry& components,
                           Context::InstallerRegistry& installers) {
  using namespace Managers::AudioManager;
  ::Audio::RegisterComponents(components, platform.Audio, platform.Engine.PackagedData(), platform.Engine.Log());
  // Scene data finds the installer by this string, so the class can be renamed freely, but a
  // changed string no longer matches existing scenes.
  installers.Register<AudioManagerInstaller>("AudioManagerInstaller", platform.Audio, platform.Tweens);
  installers.Register<MusicManagerInstaller>("MusicManagerInstaller");
  installers.Register<AudioSettingsInstaller>("AudioSettingsInstaller");
  installers.Register<Localization::LocalizationSystemInstaller>("LocalizationSystemInstaller",
                                                                 platform.DeviceLanguage);
  components.Register<Localization::LocalizedText>("LocalizedText");
}

}  // namespace Game
