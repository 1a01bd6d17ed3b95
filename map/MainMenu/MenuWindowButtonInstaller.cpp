/*
 * Creates one window button for an authored pair of button path and window name. Both values are
 * checked before anything is bound, so a mistake in the scene data stops the install with a
 * message naming the bad value. Unlike a factory binding, the instance is made on the spot, so the
 * window manager and the signal bus must already be resolvable when InstallBindings runs.
 */
#include "map/MainMenu/MenuWindowButtonInstaller.h"

#include <memory>

#include "kernel/WindowManager/IWindowManager.h"
#include "map/MainMenu/MenuWindowButton.h"
#include "map/MainMenu/SceneButton.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "rules/LifesManager/LifesManager.h"

namespace Game::UI::Buttons {

const Engine::FieldTable<MenuWindowButtonInstaller::Settings>& MenuWindowButtonInstaller::Settings::Fields() {
  // These keys must match the names in the scene data.
  static const Engine::FieldTable<Settings> table{{"Button", &Settings::Button}, {"Window", &Settings::Window}};
  return table;
}

MenuWindowButtonInstaller::Settings MenuWindowButtonInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void MenuWindowButtonInstaller::InstallBindings(DI::Container& container) {
  const std::string& path = _settings.Button;
  // An unknown name is caught here, since the button itself would only throw when pressed. The
  // list in the message is written by hand and has to follow the opener table.
  if (!MenuWindowButton::IsKnown(_settings.Window))
    throw Engine::SceneDataError("MenuWindowButtonInstaller: Window \"" + _settings.Window +
                                 "\" is none of the menu's windows (Settings, Quit, Leaderboard, Achievements, Promo, Lives, Profiles, Difficulty)");
  ::UI::Button* button = FindSceneButton(_context, path);
  // Covers a missing object as well as an object without a Button, as both come back as null.
  if (!button)
    throw Engine::SceneDataError("MenuWindowButtonInstaller: Button \"" + path + "\" is no object of the scene with a Button");
  // Made now, one per button of the scene (told apart by the button's path), and kept with the scene.
  container.Bind<MenuWindowButton>()
      .WithId(path)
      .FromInstance(std::make_unique<MenuWindowButton>(*button, _settings.Window,
                                                       container.Resolve<Windows::IWindowManager>(),
                                                       container.Resolve<DI::SignalBus>(),
                                                       [&container] {
                                                         // Runs at the press, so the lives may be bound after
                                                         // this installer or not at all. The container is
                                                         // captured by reference and must outlive the button.
                                                         return container.TryResolve<Managers::LifesManager::LifesManager>();
                                                       }));
}

}  // namespace Game::UI::Buttons
