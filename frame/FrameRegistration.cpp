#include "frame/FrameRegistration.h"

#include <memory>

#include "frame/Async/AsyncProcessorInstaller.h"
#include "frame/Audio/AudioRegistration.h"
#include "frame/Boot/AutoLoadScene.h"
#include "frame/Boot/SplashPlayer.h"
#include "frame/Boot/TitlePlayer.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Configuration/VersionManagerInstaller.h"
#include "frame/Fade/FadeManagerInstaller.h"
#include "frame/FramePlatform.h"
#include "frame/Helpers/HelpersRegistration.h"
#include "frame/Input/InputRegistration.h"
#include "frame/SceneManager/SceneManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"  // before ScrollRect.h, which needs it
#include "platform/ui/ScrollRect.h"

namespace Game {

namespace {

using Configuration::VersionManagerInstaller;

// Installer settings are read with the same reader as component fields, so errors name the field.
Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, Context::InstallContext& context) {
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}

void RegisterComponents(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Engine::Engine& engine = platform.Engine;
  components.RegisterWith<Boot::AutoLoadScene>("AutoLoadScene", engine.Scenes());
  components.RegisterWith<Boot::SplashPlayer>("SplashPlayer", engine.PackagedData(), platform.ImageDecoder,
                                              platform.Tweens);
  components.RegisterWith<Boot::TitlePlayer>("TitlePlayer", engine);
  components.Register<UI::UIGlobalCanvas>("UIGlobalCanvas");
}

void RegisterInstallers(Context::InstallerRegistry& installers) {
  using Factory = Context::InstallerRegistry::Factory;
  auto plain = [](auto make) -> Factory {
    return [make](const nlohmann::json&, Context::InstallContext&) -> std::unique_ptr<DI::Installer> { return make(); };
  };
  installers.Register("SignalBusInstaller", plain([] { return std::make_unique<DI::SignalBusInstaller>(); }));
  installers.Register("VersionManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "VersionManagerInstaller", context);
    return std::make_unique<VersionManagerInstaller>(VersionManagerInstaller::ReadSettings(f));
  });
  installers.Register("SceneManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    using Installer = Managers::SceneManager::SceneManagerInstaller;
    auto f = Reader(settings, "SceneManagerInstaller", context);
    return std::make_unique<Installer>(Installer::ReadSettings(f), context);
  });
  installers.Register("FadeManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    using Installer = Managers::FadeManager::FadeManagerInstaller;
    auto f = Reader(settings, "FadeManagerInstaller", context);
    return std::make_unique<Installer>(Installer::ReadSettings(f), context);
  });
  installers.Register("AsyncProcessorInstaller", [](const nlohmann::json&, Context::InstallContext& context) {
    return std::make_unique<Managers::AsyncManager::AsyncProcessorInstaller>(context);
  });
}

}  // namespace

void RegisterFrame(const FramePlatform& platform, const AudioPlatform& audio, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers) {
  RegisterComponents(platform, components);
  RegisterHelpers(platform, components);
  RegisterInstallers(installers);
  RegisterInput(platform, components, installers);
  RegisterAudioAndTexts(audio, components, installers);
}

}  // namespace Game
