/*
 * Binds everything a scene switch needs into the container. The command and its steps are bound as
 * factories, so each switch builds its own objects, while SceneManager is a single instance that
 * receives the command factory. The fade and load steps take values known only when they are
 * created, so hand-written functions pass these on and resolve the rest. The kernel scene name
 * travels from the settings to the manager through a string binding with an id.
 */
#include "frame/SceneManager/SceneManagerInstaller.h"

#include "frame/Fade/FadeManager.h"
#include "frame/SceneManager/Commands/CommandStateFade.h"
#include "frame/SceneManager/Commands/CommandStateInitialized.h"
#include "frame/SceneManager/Commands/CommandStateLoad.h"
#include "frame/SceneManager/Commands/CommandStateUnload.h"
#include "frame/SceneManager/SceneLoaderCommand.h"
#include "frame/SceneManager/SceneManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "services/PackManager/IPackSceneQueue.h"
#include "services/PackManager/PackManager.h"

namespace Game::Managers::SceneManager {

namespace {
constexpr const char* KernelSceneId = "KernelScene";
}

const Engine::FieldTable<SceneManagerInstaller::Settings>& SceneManagerInstaller::Settings::Fields() {
  // Built once, on the first call, and shared by later reads. The text is the authored field name,
  // so renaming the member must not change it.
  static const Engine::FieldTable<Settings> table{{"KernelScene", &Settings::KernelScene}};
  return table;
}

SceneManagerInstaller::Settings SceneManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void SceneManagerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::SceneUnloadSignal>();

  using DI::IFactory;
  // The scene name and callback come from the Create call; the types listed are the remaining
  // constructor parameters, in the constructor's order.
  container.BindFactory<SceneLoaderCommand, std::string, SceneLoadCallback>(
      DI::Make<SceneLoaderCommand, IFactory<CommandStateInitialized>, IFactory<CommandStateFade, float>,
               IFactory<CommandStateUnload>, IFactory<CommandStateLoad, std::string, SceneLoadCallback>>());
  container.BindFactory<CommandStateInitialized>(DI::Make<CommandStateInitialized>());
  container.BindFactory<CommandStateFade, float>([](DI::Resolver& r, float targetAlpha) {
    return std::make_unique<CommandStateFade>(r.Resolve<FadeManager::FadeManager>(), targetAlpha);
  });
  container.BindFactory<CommandStateLoad, std::string, SceneLoadCallback>(
      [&engine](DI::Resolver& r, std::string sceneName, SceneLoadCallback callback) {
        // SceneManager needs the command factory and this step needs SceneManager. The circle does
        // no harm because this body runs when a command reaches its load step, long after the
        // manager was built. TryResolve is used for the queue because the step accepts null there.
        return std::make_unique<CommandStateLoad>(std::move(sceneName), std::move(callback), r.Resolve<SceneManager>(),
                                                  r.Resolve<DI::SignalBus>(), engine,
                                                  r.TryResolve<PackManager::IPackSceneQueue>());
      });
  container.BindFactory<CommandStateUnload>(DI::Make<CommandStateUnload, DI::SignalBus>());

  container.BindInterfacesAndSelfTo<SceneManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<SceneManager>(
            engine, r.Resolve<std::string>(KernelSceneId), r.Resolve<SceneManager::CommandFactory>(),
            r.Resolve<AsyncManager::AsyncManager>(), r.Resolve<PackManager::PackManager>());
      })
      .AsSingle()
      .NonLazy();
  // The id and the limit to SceneManager keep this plain string from answering other requests for
  // a string.
  container.Bind<std::string>().WithId(KernelSceneId).FromValue(_settings.KernelScene).WhenInjectedInto<SceneManager>();
}

}  // namespace Game::Managers::SceneManager
