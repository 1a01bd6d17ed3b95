#include "frame/Input/InputRegistration.h"

#include <memory>

#include "frame/Cameras/CameraManagerInstaller.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/LightSystemInstaller.h"
#include "frame/Cameras/ScreenSettingsInsteller.h"
#include "frame/Cameras/VirtualLayerComponent.h"
#include "frame/Cameras/VisionComponent.h"
#include "frame/FramePlatform.h"
#include "frame/Gamepad/ControllSettingsInstraller.h"
#include "frame/Gamepad/GamepadInputManagerInstaller.h"
#include "frame/Input/InputManagerInstaller.h"
#include "frame/Input/InputProxy.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace Game {

namespace {

Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, Context::InstallContext& context) {
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}

void RegisterComponents(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Engine::Engine& engine = platform.Engine;
  Tween::TweenSystem& tweens = platform.Tweens;
  components.Register<Managers::InputManager::InputProxy>("InputProxy");
  components.RegisterWith<Managers::CameraManager::CameraView>("CameraView", tweens, engine.Log());
  components.RegisterWith<Systems::LightSystem::VisionComponent>("VisionComponent", tweens, engine.Log());
  components.Register<Components::VirtualLayerComponent>("VirtualLayerComponent");
}

void RegisterInstallers(const FramePlatform& platform, Context::InstallerRegistry& installers) {
  Tween::TweenSystem& tweens = platform.Tweens;
  const Render::IImageDecoder& decoder = platform.ImageDecoder;
  installers.Register("CameraManagerInstaller", [&tweens](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "CameraManagerInstaller", context);
    using Installer = Managers::CameraManager::CameraManagerInstaller;
    return std::make_unique<Installer>(Installer::ReadSettings(f), context, tweens);
  });
  Managers::InputManager::PickRules& picks = platform.Picks;
  installers.Register("InputManagerInstaller", [&picks](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "InputManagerInstaller", context);
    using Installer = Managers::InputManager::InputManagerInstaller;
    return std::make_unique<Installer>(Installer::ReadSettings(f), picks, context);
  });
  installers.Register("ControllSettingsInstraller", [](const nlohmann::json&, Context::InstallContext&) {
    return std::make_unique<UserSettings::ControllSettingsInstraller>();
  });
  installers.Register("GamepadInputManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "GamepadInputManagerInstaller", context);
    using Installer = Managers::GamepadInputManager::GamepadInputManagerInstaller;
    return std::make_unique<Installer>(Installer::ReadSettings(f), context);
  });
  installers.Register("LightSystemInstaller", [&decoder](const nlohmann::json& settings, Context::InstallContext& context) {
    auto f = Reader(settings, "LightSystemInstaller", context);
    Render::SpriteLibrary sprites(context.Engine.PackagedData(), decoder, context.Engine.Log());
    using Installer = Systems::LightSystem::LightSystemInstaller;
    return std::make_unique<Installer>(Installer::ReadSettings(f, sprites), context);
  });
  installers.Register("ScreenSettingsInsteller", [&decoder](const nlohmann::json&, Context::InstallContext& context) {
    return std::make_unique<UserSettings::ScreenSettingsInsteller>(context, decoder);
  });
}

}  // namespace

void RegisterInput(const FramePlatform& platform, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers) {
  RegisterComponents(platform, components);
  RegisterInstallers(platform, installers);
}

}  // namespace Game
