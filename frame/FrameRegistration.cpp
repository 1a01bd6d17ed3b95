/*
 * Ties the names used in scene data to the C++ types behind them, for the frame's components and
 * installers. RegisterFrame is the way in: it runs the two local functions and hands the same
 * registries on to the helpers', input and audio registrations. The services a type needs are
 * given here, at registration, so scene data has only to name the type.
 */
#include "frame/FrameRegistration.h"

#include "frame/Async/AsyncProcessorInstaller.h"
#include "frame/Audio/AudioRegistration.h"
#include "frame/Boot/AutoLoadScene.h"
#include "frame/Boot/SplashPlayer.h"
#include "frame/Boot/TitlePlayer.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Configuration/ConfigurationManagerInstaller.h"
#include "frame/Configuration/StorePageInstaller.h"
#include "frame/Configuration/VersionManagerInstaller.h"
#include "frame/DevModeManager/DevModeManagerInstaller.h"
#include "frame/Fade/FadeManagerInstaller.h"
#include "frame/FramePlatform.h"
#include "frame/Helpers/HelpersRegistration.h"
#include "frame/Input/InputRegistration.h"
#include "frame/SceneManager/SceneManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBusInstaller.h"

namespace Game {

namespace {

// RegisterWith takes, after the name, the services the component is built with; Register serves
// the types that need none. The strings are the keys scene data uses, so changing one here without
// the scenes leaves their entries without a type.
void RegisterComponents(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Engine::Engine& engine = platform.Engine;
  components.RegisterWith<Boot::AutoLoadScene>("AutoLoadScene", engine.Scenes());
  components.RegisterWith<Boot::SplashPlayer>("SplashPlayer", engine.PackagedData(), platform.ImageDecoder,
                                              platform.Tweens);
  components.RegisterWith<Boot::TitlePlayer>("TitlePlayer", engine);
  components.Register<UI::UIGlobalCanvas>("UIGlobalCanvas");
  components.Register<UI::UIGameCanvas>("UIGameCanvas");
}

// Only ConfigurationManagerInstaller is given services, the packaged data and the log; the other
// installers are registered by name alone.
void RegisterInstallers(Engine::Engine& engine, Context::InstallerRegistry& installers) {
  installers.Register<DI::SignalBusInstaller>("SignalBusInstaller");
  installers.Register<Configuration::VersionManagerInstaller>("VersionManagerInstaller");
  installers.Register<Configuration::StorePageInstaller>("StorePageInstaller");
  installers.Register<Managers::SceneManager::SceneManagerInstaller>("SceneManagerInstaller");
  installers.Register<Managers::FadeManager::FadeManagerInstaller>("FadeManagerInstaller");
  installers.Register<Managers::AsyncManager::AsyncProcessorInstaller>("AsyncProcessorInstaller");
  installers.Register<Helpers::DevModeManager::DevModeManagerInstaller>("DevModeManagerInstaller");
  installers.Register<Configuration::ConfigurationManagerInstaller>("ConfigurationManagerInstaller",
                                                                    engine.PackagedData(), engine.Log());
}

}  // namespace

// Input and audio fill both registries, while the helpers add components only.
void RegisterFrame(const FramePlatform& platform, const AudioPlatform& audio, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers) {
  RegisterComponents(platform, components);
  RegisterHelpers(platform, components);
  RegisterInstallers(platform.Engine, installers);
  RegisterInput(platform, components, installers);
  RegisterAudioAndTexts(audio, components, installers);
}

}  // namespace Game
