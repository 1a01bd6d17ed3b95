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

using Components::EVirtualLayer;

Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, Context::InstallContext& context) {
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}

void RegisterComponents(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Engine::Engine& engine = platform.Engine;
  Tween::TweenSystem& tweens = platform.Tweens;
  components.Register<Managers::InputManager::InputProxy>(
      "InputProxy", [](Managers::InputManager::InputProxy& proxy, const Engine::FieldReader& f) {
        proxy.Target = f.ObjectRef("Target");
      });
  components.RegisterFactory("CameraView", [&tweens, &engine] {
    return std::make_unique<Managers::CameraManager::CameraView>(tweens, engine.Log());
  });
  components.RegisterFactory(
      "VisionComponent", [&tweens, &engine] { return std::make_unique<Systems::LightSystem::VisionComponent>(tweens, engine.Log()); },
      [](Engine::Component& c, const Engine::FieldReader& f) {
        auto& light = static_cast<Systems::LightSystem::VisionComponent&>(c);
        light.Radius = f.Float("Radius", light.Radius);
        light.ScaleFactor = f.Float("ScaleFactor", light.ScaleFactor);
        light.ActiveOnStart = f.Bool("ActiveOnStart", light.ActiveOnStart);
      });
  components.Register<Components::VirtualLayerComponent>(
      "VirtualLayerComponent", [](Components::VirtualLayerComponent& layer, const Engine::FieldReader& f) {
        layer.SetLayer(f.Enum("_layer", layer.Layer(),
                              {{"Layer0", EVirtualLayer::Layer0}, {"Layer1", EVirtualLayer::Layer1},
                               {"Layer2", EVirtualLayer::Layer2}, {"Layer3", EVirtualLayer::Layer3},
                               {"Layer4", EVirtualLayer::Layer4}, {"Layer5", EVirtualLayer::Layer5},
                               {"Layer6", EVirtualLayer::Layer6}, {"Layer7", EVirtualLayer::Layer7},
                               {"Layer8", EVirtualLayer::Layer8}, {"Layer9", EVirtualLayer::Layer9},
                               {"Layer10", EVirtualLayer::Layer10}}));
      });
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
