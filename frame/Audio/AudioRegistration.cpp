#include "frame/Audio/AudioRegistration.h"

#include <memory>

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

namespace {
// Installer settings are read with the same reader as component fields, so errors name the field.
Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, Context::InstallContext& context) {
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}
}  // namespace

void RegisterAudioAndTexts(const AudioPlatform& platform, Engine::ComponentRegistry& components,
                           Context::InstallerRegistry& installers) {
  using namespace Managers::AudioManager;
  ::Audio::RegisterComponents(components, platform.Audio, platform.Engine.PackagedData(), platform.Engine.Log());

  ::Audio::AudioSystem& audio = platform.Audio;
  Tween::TweenSystem& tweens = platform.Tweens;
  const Localization::IDeviceLanguage& device = platform.DeviceLanguage;
  installers.Register("AudioManagerInstaller", [&audio, &tweens](const nlohmann::json& settings,
                                                                 Context::InstallContext& context) {
    auto f = Reader(settings, "AudioManagerInstaller", context);
    return std::make_unique<AudioManagerInstaller>(AudioManagerInstaller::ReadSettings(f), context, audio, tweens);
  });
  installers.Register("MusicManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "MusicManagerInstaller", context);
    return std::make_unique<MusicManagerInstaller>(MusicManagerInstaller::ReadSettings(f));
  });
  installers.Register("AudioSettingsInstaller", [](const nlohmann::json&, Context::InstallContext&) {
    return std::make_unique<AudioSettingsInstaller>();
  });
  components.Register<Localization::LocalizedText>(
      "LocalizedText",
      [](Localization::LocalizedText& text, const Engine::FieldReader& f) { text.Key = f.String("Key"); });
  installers.Register("LocalizationSystemInstaller", [&device](const nlohmann::json& settings,
                                                               Context::InstallContext& context) {
    auto f = Reader(settings, "LocalizationSystemInstaller", context);
    return std::make_unique<Localization::LocalizationSystemInstaller>(
        Localization::LocalizationSystemInstaller::ReadSettings(f, context), context, device);
  });
}

}  // namespace Game
