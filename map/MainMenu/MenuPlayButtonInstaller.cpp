/*
 * Connects the authored play button to the level launcher through the container. The button is
 * looked up while bindings are installed, so a wrong path fails there, while the launcher and the
 * button's handler are built by factories that resolve their collaborators when they run.
 */
#include "map/MainMenu/MenuPlayButtonInstaller.h"

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/MainMenu/LevelLauncher.h"
#include "map/MainMenu/MenuPlayButton.h"
#include "map/MainMenu/SceneButton.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::Buttons {

const Engine::FieldTable<MenuPlayButtonInstaller::Settings>& MenuPlayButtonInstaller::Settings::Fields() {
  // The key is the name under which the scene data stores the path, so renaming it breaks authored
  // scenes.
  static const Engine::FieldTable<Settings> table{{"PlayButton", &Settings::PlayButton}};
  return table;
}

MenuPlayButtonInstaller::Settings MenuPlayButtonInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void MenuPlayButtonInstaller::InstallBindings(DI::Container& container) {
  const std::string& path = _settings.PlayButton;
  ::UI::Button* button = FindSceneButton(_context, path);
  if (!button)
    throw Engine::SceneDataError("MenuPlayButtonInstaller: PlayButton \"" + path +
                                 "\" is no object of the scene with a Button");
  // One launcher is shared by all who resolve it from this container.
  container.Bind<LevelLauncher>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<LevelLauncher>(
            r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<Managers::PackManager::PackManager>(),
            r.Resolve<Managers::GameManager::IGameManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Managers::GameManager::IGameSettingsProvider>());
      })
      .AsSingle();
  // The factory runs later than this method, so it keeps a handle it can test instead of a raw
  // pointer that might dangle by then.
  Engine::Handle<::UI::Button> handle(button);
  // The click listener exists only once MenuPlayButton is constructed. NonLazy has it built
  // without anyone asking for it; otherwise the button could stay dead.
  container.Bind<MenuPlayButton>()
      .FromMethod([handle](DI::Resolver& r) {
        if (!handle) throw Engine::SceneDataError("MenuPlayButtonInstaller: the play button is gone");
        return std::make_unique<MenuPlayButton>(*handle.Get(), r.Resolve<LevelLauncher>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Buttons
