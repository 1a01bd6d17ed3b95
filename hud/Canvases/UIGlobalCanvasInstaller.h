#pragma once
#include "frame/Canvases/UIGlobalCanvas.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace Game::UI {

// Stand-in: binds the global canvas authored among the root objects of the scene that builds the
// application scope, and keeps it for the whole run. (Making it from its template at install time
// waits for nested builds during installation.)
class UIGlobalCanvasInstaller final : public DI::Installer {
 public:
  explicit UIGlobalCanvasInstaller(Context::InstallContext& context) : _context(context) {}

  void InstallBindings(DI::Container& container) override {
    for (auto* root : _context.Roots) {
      auto* canvas = root->Get<UIGlobalCanvas>();
      if (!canvas) continue;
      if (_context.IsApplicationScope) _context.Engine.GetWorld().KeepAcrossScenes(*root);
      container.Bind<UIGlobalCanvas>().FromInstance(*canvas);
      return;
    }
    throw Engine::SceneDataError("UIGlobalCanvasInstaller: no root object of the scene carries a UIGlobalCanvas");
  }

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
