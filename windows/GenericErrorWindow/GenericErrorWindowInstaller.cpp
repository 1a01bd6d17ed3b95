/*
 * Binds the error window as a single instance that is placed under "Windows", given its
 * collaborators and registered by address, all inside one factory.
 */
#include "windows/GenericErrorWindow/GenericErrorWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::GenericErrorWindow {

void GenericErrorWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<GenericErrorWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        // Construct needs the component to sit on the placed template already, since it looks up
        // the template's parts through its game object. The bus is whichever one the resolver
        // finds; none is installed here.
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<GenericErrorWindow>();
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.Resolve<DI::SignalBus>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::GenericErrorWindow
