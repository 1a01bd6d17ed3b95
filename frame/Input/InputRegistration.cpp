/*
 * Fills the two registries through which scene data creates these components and installers by
 * name. RegisterInput runs both steps, and neither step reads what the other registered. Types
 * that need more than their authored fields are given it here from the platform record: tweens,
 * the log, the image decoder, the pick rules and the auto-play flag.
 */
#include "frame/Input/InputRegistration.h"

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

namespace Game {

namespace {

void RegisterComponents(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  // The strings are the names that scene data uses: a class can be renamed freely, but changing a
  // string breaks the scenes that hold it.
  components.Register<Managers::InputManager::InputProxy>("InputProxy");
  components.RegisterWith<Managers::CameraManager::CameraView>("CameraView", platform.Tweens, platform.Engine.Log());
  components.RegisterWith<Systems::LightSystem::VisionComponent>("VisionComponent", platform.Tweens,
                                                                 platform.Engine.Log());
  components.Register<Components::VirtualLayerComponent>("VirtualLayerComponent");
}

void RegisterInstallers(const FramePlatform& platform, Context::InstallerRegistry& installers) {
  installers.Register<Managers::CameraManager::CameraManagerInstaller>("CameraManagerInstaller", platform.Tweens);
  // The pick rules are captured by reference, so they must outlive this builder, and kinds
  // declared after registration still count. The auto-play flag is copied now, so a later change
  // to the platform record has no effect.
  installers.Register("InputManagerInstaller", [&picks = platform.Picks, autoPlay = platform.AutoPlay](
                                                   const nlohmann::json& settings, Context::InstallContext& context) {
    bool autoPlayRun = autoPlay;
    return Context::InstallerRegistry::Build<Managers::InputManager::InputManagerInstaller>(
        "InputManagerInstaller", settings, context, picks, autoPlayRun);
  });
  installers.Register<UserSettings::ControllSettingsInstraller>("ControllSettingsInstraller");
  installers.Register<Managers::GamepadInputManager::GamepadInputManagerInstaller>("GamepadInputManagerInstaller");
  installers.Register<Systems::LightSystem::LightSystemInstaller>("LightSystemInstaller", platform.ImageDecoder);
  installers.Register<UserSettings::ScreenSettingsInsteller>("ScreenSettingsInsteller", platform.ImageDecoder);
}

}  // namespace

void RegisterInput(const FramePlatform& platform, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers) {
  RegisterComponents(platform, components);
  RegisterInstallers(platform, installers);
}

}  // namespace Game
