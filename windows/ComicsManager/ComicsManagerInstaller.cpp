/*
 * Turns the authored comics list into settings and binds them with the manager that serves them.
 * ReadSettings runs first, and the manager later receives its own copy of the result.
 */
#include "windows/ComicsManager/ComicsManagerInstaller.h"

#include <memory>

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "rules/Helpers/ListFields.h"
#include "windows/ComicsManager/ComicsManager.h"

namespace Game::Managers::ComicsManager {

ComicsManagerInstaller::Settings ComicsManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // Without the section the list stays empty, and every lookup then finds nothing.
  if (!fields.Has("ComicsSettings")) return settings;
  Helpers::ReadList(fields.Nested("ComicsSettings"), "ComicsSets", [&](const Engine::FieldReader& entry) {
    ComicsSet set;
    // The struct's own default, 0, is passed as the fallback for a missing number.
    set.ComicsNumber = entry.Int("ComicsNumber", set.ComicsNumber);
    set.LevelAfterPlay = entry.Int("LevelAfterPlay", set.LevelAfterPlay);
    settings.Comics.ComicsSets.push_back(set);
  });
  return settings;
}

void ComicsManagerInstaller::InstallBindings(DI::Container& container) {
  // The condition limits who may receive the settings; other classes have to ask the manager.
  container.Bind<ComicsSettings>().FromValue(_settings.Comics).WhenInjectedInto<ComicsManager>();
  container.Bind<ComicsManager>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<ComicsManager>(r.Resolve<ComicsSettings>()); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::ComicsManager
