/*
 * Puts one row's display name and its lazily built component into the row's own scope.
 */
#include "windows/ProfileWindow/ProfileInstaller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "windows/ProfileWindow/Profile.h"
#include "windows/ProfileWindow/ProfileWindow.h"

namespace Game::UI::Windows::ProfileWindow {

void ProfileInstaller::InstallBindings(DI::Container& container) {
  container.Bind<std::string>().FromValue(_displayName);
  Engine::Engine& engine = _engine;
  container.Bind<Profile>()
      .FromMethodUnowned([&engine, rowTemplate = _rowTemplate](DI::Resolver& r) {
        // The window is not bound here, so it comes from the parent scope.
        auto& window = r.Resolve<ProfileWindow>();
        Engine::GameObject* content = window.GetGameObject().Find(ContentPath);
        if (!content)
          throw Engine::SceneDataError("window template ProfileWindow: no \"" + std::string(ContentPath) + "\"");
        // Instantiated under the content object, so the row joins the list at once; the scene owns
        // it and the container keeps only the pointer.
        auto& row = engine.Builder().Instantiate(*rowTemplate, content).Add<Profile>();
        row.Construct(r.Resolve<std::string>(), window);
        return &row;
      })
      .AsSingle();
}

}  // namespace Game::UI::Windows::ProfileWindow
