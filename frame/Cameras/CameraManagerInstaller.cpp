/*
 * Binds the two cameras, the scaler that sizes them and the manager that hands them out, each as a
 * single instance. Installation only records the factories; they run when the container builds the
 * objects. Building either camera resolves a view handle, and that copies the camera's template
 * into the scope's scene through MakeCamera. The scaler and the manager resolve both cameras in
 * their factories, so the cameras exist before either of them.
 */
#include "frame/Cameras/CameraManagerInstaller.h"

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/CameraScaler.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::CameraManager {

const Engine::FieldTable<CameraManagerInstaller::Settings>& CameraManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"MainCamera", &Settings::MainCameraTemplate},
      {"InterfaceCamera", &Settings::InterfaceCameraTemplate},
  };
  return table;
}

CameraManagerInstaller::Settings CameraManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

namespace {

// Where a camera copy goes: the scope's scene, kept with the application for the application scope.
struct CameraPlace {
  Engine::Engine* Engine = nullptr;
  Engine::SceneId Scene = 0;
  bool IsApplicationScope = false;
};

// Copies the template into the place's scene and returns the view found on the copy; `field` only
// names the authored entry in error messages. Throws SceneDataError when no template is authored
// or when the copied object carries no CameraView.
CameraView& MakeCamera(const CameraPlace& place, const Engine::Prefab& prefab, const char* field) {
  if (!prefab) throw Engine::SceneDataError(std::string("CameraManagerInstaller: no template authored for ") + field);
  auto& world = place.Engine->GetWorld();
  Engine::SceneId previous = world.ActiveScene();
  // The copy has no parent and so lands in the active scene, hence the switch around the build.
  // With a scene id of 0, or one the world does not know, the active scene stays as it is.
  if (place.Scene != 0 && world.GetScene(place.Scene)) world.SetActiveScene(place.Scene);
  Engine::GameObject& object = place.Engine->Builder().Instantiate(*prefab, nullptr, std::nullopt, false);
  world.SetActiveScene(previous);
  if (place.IsApplicationScope) world.KeepAcrossScenes(object);
  auto* view = object.Get<CameraView>();
  if (!view)
    throw Engine::SceneDataError("CameraManagerInstaller: the template " + prefab->SourcePath + " of " + field +
                                 " has no CameraView");
  return *view;
}

}  // namespace

void CameraManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::CameraShakedSignal>();

  // These refer to the long-lived objects themselves, so the factories capture neither `this` nor
  // a local that ends with this call.
  Tween::TweenSystem& tweens = _tweens;
  const Engine::Engine& engine = _context.Engine;
  container.Bind<MainCamera>()
      .FromMethod([&tweens, &engine](DI::Resolver& r) {
        // The random source is optional: TryResolve lets the camera be built where none is bound.
        return std::make_unique<MainCamera>(r.Resolve<Engine::Handle<CameraView>>(), r.Resolve<DI::SignalBus>(), tweens,
                                            engine.Time(), r.TryResolve<Engine::IRandom>());
      })
      .AsSingle()
      .NonLazy();
  container.Bind<InterfaceCamera>()
      .FromMethod(DI::Make<InterfaceCamera, Engine::Handle<CameraView>>())
      .AsSingle()
      .NonLazy();
  container.Bind<CameraScaler>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<CameraScaler>(r.Resolve<MainCamera>(), r.Resolve<InterfaceCamera>(), engine);
      })
      .AsSingle()
      .NonLazy();

  // Each camera is made from its template when the camera service is built, not during installation:
  // the copy is a build of its own.
  CameraPlace place{&_context.Engine, _context.SceneId, _context.IsApplicationScope};
  // Copies for the factories to hold, so that they do not reach into this installer's settings
  // later.
  Engine::Prefab worldTemplate = _settings.MainCameraTemplate;
  Engine::Prefab hudTemplate = _settings.InterfaceCameraTemplate;
  // Both cameras ask for the same handle type; the condition on the receiver decides which
  // template is copied.
  container.Bind<Engine::Handle<CameraView>>()
      .FromMethod([place, worldTemplate](DI::Resolver&) {
        return Engine::Handle<CameraView>(&MakeCamera(place, worldTemplate, "MainCamera"));
      })
      .WhenInjectedInto<MainCamera>();
  container.Bind<Engine::Handle<CameraView>>()
      .FromMethod([place, hudTemplate](DI::Resolver&) {
        return Engine::Handle<CameraView>(&MakeCamera(place, hudTemplate, "InterfaceCamera"));
      })
      .WhenInjectedInto<InterfaceCamera>();

  container.Bind<CameraManager>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<CameraManager>(r.Resolve<MainCamera>(), r.Resolve<InterfaceCamera>(), engine);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::CameraManager
