/*
 * Sets up input for a container: it declares the input signals, binds the settings and pick rules,
 * and binds one input manager. A test scene or an auto-play run gets the simulated pointer,
 * anything else the touch manager. The managers are built by factory functions that resolve their
 * dependencies from the container, so the camera and the other services they ask for must be bound
 * by the time those run.
 */
#include "frame/Input/InputManagerInstaller.h"

#include "frame/Cameras/MainCamera.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/GamepadRaycastSignal.h"
#include "frame/Input/Signals/InputDelaySignal.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputFilterSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputKeyUpSignal.h"
#include "frame/Input/Signals/InputMovedSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/InputToggleSignal.h"
#include "frame/Input/Signals/InputUIBlockedSignal.h"
#include "frame/Input/Signals/InputUIUnblockedSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "frame/Input/TestInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "frame/SceneManager/TestDetector.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneSystem.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::InputManager {

InputManagerInstaller::Settings InputManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void InputManagerInstaller::DeclareSignals(DI::Container& container) {
  using namespace Signals;
  // The bus is resolved while bindings are still being installed, so it must already be available
  // to the container at this point.
  auto& bus = container.Resolve<DI::SignalBus>();
  // The list covers more than one manager subscribes to: InputManager itself listens only to the
  // toggle, filter, delay and the two interface blocking signals from here; the others are
  // declared for their own senders and listeners.
  bus.DeclareSignal<InputPreDownSignal>();
  bus.DeclareSignal<InputDownSignal>();
  bus.DeclareSignal<InputKeyDownSignal>();
  bus.DeclareSignal<InputKeyUpSignal>();
  bus.DeclareSignal<InputPreUpSignal>();
  bus.DeclareSignal<InputUpSignal>();
  bus.DeclareSignal<InputOverSignal>();
  bus.DeclareSignal<InputOutSignal>();
  bus.DeclareSignal<GameobjectAvailableSignal>();
  bus.DeclareSignal<InputMovedSignal>();
  bus.DeclareSignal<InputPreMovedSignal>();
  bus.DeclareSignal<InputToggleSignal>();
  bus.DeclareSignal<GamepadIsAtachedSignal>();
  bus.DeclareSignal<GamepadDisconnectSignal>();
  bus.DeclareSignal<CheckGamepadSignal>();
  bus.DeclareSignal<GamepadRaycastSignal>();
  bus.DeclareSignal<InputFilterSignal>();
  bus.DeclareSignal<InputDelaySignal>();
  // The window manager's own signal; declaring it twice on one bus does nothing.
  bus.DeclareSignal<UI::Windows::Signals::InputWindowsSignal>();
  bus.DeclareSignal<WorkerDragedSignal>();
  bus.DeclareSignal<WorkerDropedSignal>();
  bus.DeclareSignal<InputUIBlockedSignal>();
  bus.DeclareSignal<InputUIUnblockedSignal>();
}

void InputManagerInstaller::InstallBindings(DI::Container& container) {
  // Declared before the managers are bound, so the signal types are on the bus before a manager's
  // Initialize subscribes to them.
  DeclareSignals(container);
  // InputManager keeps references to the settings and the pick rules instead of copies, so both
  // must outlive it.
  container.Bind<InputManagerSettings>().FromValue(_settings);
  container.Bind<PickRules>().FromInstance(_picks);
  Engine::Engine& engine = _context.Engine;
  // The choice is made once, during installation. A later change of the active scene or of the
  // auto-play flag does not swap the manager bound in this container.
  const bool testScene = SceneManager::TestDetector::CheckTestMode(engine.Scenes());
  if (testScene || _autoPlayRun) {
    // An auto-play scene, or the levels played by themselves: the harness clicks through the
    // simulated pointer instead of touches.
    if (testScene)
      engine.Log().InfoF("Input of the test scene {0}: the simulated pointer", engine.Scenes().GetActiveScene()->Name);
    else
      engine.Log().Info("Input of the auto-play: the simulated pointer");
    // The factory captures the engine by reference and may run after this function has returned,
    // so the engine must still be alive then. It does not capture the installer.
    container.BindInterfacesAndSelfTo<Tests::Utils::TestInputManager, IInputManager>()
        .FromMethod([&engine](DI::Resolver& r) {
          // The simulated manager takes the async manager, but neither the settings nor the pick
          // rules bound above.
          return std::make_unique<Tests::Utils::TestInputManager>(engine, r.Resolve<DI::SignalBus>(),
                                                                  r.Resolve<CameraManager::MainCamera>(),
                                                                  r.Resolve<AsyncManager::AsyncManager>());
        })
        .AsSingle()
        .NonLazy();
    // Without this return the touch manager would be bound as well, giving IInputManager two
    // bindings where exactly one is expected.
    return;
  }
  // The manager works through signals and ticks, so it has to exist even if no other object
  // resolves it; hence NonLazy.
  container.BindInterfacesAndSelfTo<TouchInputManager, IInputManager>()
      .FromMethod([&engine](DI::Resolver& r) {
        // The game manager alone is optional. When it is absent the pointer is null and
        // InputManager falls back to the last signalled game state; the other dependencies are
        // resolved as required.
        return std::make_unique<TouchInputManager>(engine, r.Resolve<DI::SignalBus>(), r.Resolve<InputManagerSettings>(),
                                                   r.Resolve<CameraManager::MainCamera>(), r.Resolve<PickRules>(),
                                                   r.TryResolve<GameManager::IGameManager>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::InputManager
