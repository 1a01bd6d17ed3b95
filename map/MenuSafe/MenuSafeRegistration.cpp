/*
 * Registers one factory for each widget of the safe area, pairing an installer name with a
 * function that binds the widget's components. Nothing is bound at registration: a factory makes a
 * SafeWidgetInstaller, and that one checks the scene's nodes before it calls the function with the
 * widget's own node. The names must match MenuSafe's table letter for letter, because the nodes
 * are looked up by them.
 */
#include "map/MenuSafe/MenuSafeRegistration.h"

#include <memory>
#include <string>

#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "map/CoinDisplay/UICoinDisplay.h"
#include "map/CounterLife/UICounterLife.h"
#include "map/LevelChest/UILevelChest.h"
#include "map/LifeTimer/UILifeTimer.h"
#include "map/MenuSafe/SafeWidgetInstaller.h"
#include "map/RestoreLifeButton/UIRestoreLifeButton.h"
#include "map/StarChest/UIStarChest.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/tween/TweenSystem.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::MenuSafe {

namespace {

// The factory keeps its own copies of name and bind, since it is used after this call has
// returned. The JSON argument is ignored: these installers take no settings from scene data. The
// context goes on by reference and has to outlive the installer made here.
void Register(Context::InstallerRegistry& installers, const std::string& name, SafeWidgetInstaller::Bind bind) {
  installers.Register(name, [name, bind](const nlohmann::json&, Context::InstallContext& context) {
    return std::unique_ptr<DI::Installer>(std::make_unique<SafeWidgetInstaller>(context, name, bind));
  });
}

}  // namespace

void RegisterMenuSafe(Context::InstallerRegistry& installers, Tween::TweenSystem& tweens) {
  Register(installers, "UICoinDisplayInstaller", [](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
    Context::BindNewComponentOn<CoinDisplay::UICoinDisplay, ICoinDisplay>(c.Contexts, k, node).AsSingle().NonLazy();
  });
  // Two components share this one node, and both are bound in the same step.
  Register(installers, "UILifeCounterInstaller", [](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
    Context::BindNewComponentOn<LifeTimer::UILifeCounter>(c.Contexts, k, node).AsSingle().NonLazy();
    Context::BindNewComponentOn<CounterLife::UICounterLife>(c.Contexts, k, node).AsSingle().NonLazy();
  });
  Register(installers, "UILifeTimerInstaller", [](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
    Context::BindNewComponentOn<LifeTimer::UILifeTimer>(c.Contexts, k, node).AsSingle().NonLazy();
  });
  Register(installers, "UIRestoreLifeButtonInstaller",
           [](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
             // The bus is resolved while bindings are still being installed, so it has to be bound
             // in the container before this installer runs. Both signals are declared ahead of the
             // button's own binding.
             auto& bus = k.Resolve<DI::SignalBus>();
             bus.DeclareSignal<Managers::LifesManager::Signals::LifesChangedSignal>();
             bus.DeclareSignal<Managers::LifesManager::Signals::LifesCallbackSignal>();
             Context::BindNewComponentOn<RestoreLifeButton::UIRestoreLifeButton>(c.Contexts, k, node).AsSingle().NonLazy();
           });
  // The lambda below outlives this function, so it captures a pointer by value rather than the
  // reference parameter. The tween system itself must live for as long as the installers can run.
  Tween::TweenSystem* tweenSystem = &tweens;
  Register(installers, "UIStarChestInstaller",
           [tweenSystem](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
             // The tween system and the engine are bound only for injection into UIStarChest, so
             // these bindings do not offer them to other classes in the container.
             k.Bind<Tween::TweenSystem>().FromInstance(*tweenSystem).WhenInjectedInto<StarChest::UIStarChest>();
             k.Bind<Engine::Engine>().FromInstance(c.Engine).WhenInjectedInto<StarChest::UIStarChest>();
             Context::BindNewComponentOn<StarChest::UIStarChest, DI::IInitializable>(c.Contexts, k, node)
                 .AsSingle()
                 .NonLazy();
           });
  Register(installers, "UILevelChestInstaller", [](Context::InstallContext& c, DI::Container& k, Engine::GameObject& node) {
    // The level chest gets the engine in the same restricted way, but no tween system, so this
    // function captures nothing.
    k.Bind<Engine::Engine>().FromInstance(c.Engine).WhenInjectedInto<LevelChest::UILevelChest>();
    Context::BindNewComponentOn<LevelChest::UILevelChest, DI::IInitializable>(c.Contexts, k, node).AsSingle().NonLazy();
  });
}

}  // namespace Game::UI::MenuSafe
