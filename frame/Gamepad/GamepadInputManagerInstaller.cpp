/*
 * Binds the chain that gamepad play needs: a source of pads, the pad system reading it, the button
 * bindings and activity check built on that system, and the focus manager on top. Each is a single
 * shared instance, so they work from the same devices. Most are made by factories that resolve
 * their dependencies only when run, so the bindings may stand in a different order, except that
 * the source check looks at what is bound already.
 */
#include "frame/Gamepad/GamepadInputManagerInstaller.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/GamepadActivity.h"
#include "frame/Gamepad/GamepadInputManager.h"
#include "frame/Gamepad/InputButtonBindings.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/PickRules.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/gamepad/GamepadSystem.h"
#include "platform/gamepad/SdlGamepadSource.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::GamepadInputManager {

// The string is the key under which the authored data stores the flag, so it must change together
// with that data. The table is built once, at the first call.
const Engine::FieldTable<GamepadInputManagerInstaller::Settings>& GamepadInputManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"chooseInactiveObjects", &Settings::ChooseInactiveObjects}};
  return table;
}

GamepadInputManagerInstaller::Settings GamepadInputManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void GamepadInputManagerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  // A source bound earlier is kept, so a caller can supply its own. Otherwise a headless run gets
  // the virtual source and a run with a display the SDL one.
  if (!container.HasBinding<Gamepad::IGamepadSource>()) {
    if (engine.IsHeadless())
      container.Bind<Gamepad::IGamepadSource>().FromMethod(DI::Make<Gamepad::VirtualGamepadSource>()).AsSingle();
    else
      container.Bind<Gamepad::IGamepadSource>().FromMethod(DI::Make<Gamepad::SdlGamepadSource>()).AsSingle();
  }
  // Copied to a local so that the factory holds the value and not this installer. The engine is
  // captured by reference and must outlive the factory's use.
  bool chooseInactive = _settings.ChooseInactiveObjects;
  container.Bind<Gamepad::GamepadSystem>()
      .FromMethod([&engine, chooseInactive](DI::Resolver& r) {
        auto system = std::make_unique<Gamepad::GamepadSystem>(r.Resolve<Gamepad::IGamepadSource>(), &engine);
        system->ChooseInactiveObjects = chooseInactive;
        return system;
      })
      .AsSingle();
  container.Bind<InputButtonBindings>()
      .FromMethod([](DI::Resolver& r) { return InputButtonBindings::CreateWithDefaultBindings(r.Resolve<Gamepad::GamepadSystem>()); })
      .AsSingle();
  container.BindInterfacesAndSelfTo<GamepadActivity, IGamepadActivity>()
      .FromMethod(DI::Make<GamepadActivity, Gamepad::GamepadSystem>())
      .AsSingle();
  container.Bind<GamepadInputManager>()
      .FromMethod([&engine](DI::Resolver& r) {
        // The values fill Collaborators by position, so they must follow its field order. The last
        // two use TryResolve because the manager can work without them.
        return std::make_unique<GamepadInputManager>(GamepadInputManager::Collaborators{
            engine, r.Resolve<DI::SignalBus>(), r.Resolve<Gamepad::GamepadSystem>(), r.Resolve<InputButtonBindings>(),
            r.Resolve<GameManager::GamePauseManager>(), r.Resolve<InputManager::InputManagerSettings>(),
            r.Resolve<UI::Windows::IOpenedWindows>(), r.Resolve<SaveManager::ISaveManager>(),
            r.Resolve<UserSettings::ControllSettings>(), r.Resolve<InputManager::PickRules>(),
            r.TryResolve<GameManager::IGameManager>(), r.TryResolve<PuzzleManager::IPuzzleManager>()});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GamepadInputManager
