#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class GameObject;
}
namespace Game::UI {

// The resource choice popups of a level: a pool of 2 popups made from `SelectableResourcesPrefab`
// under the game canvas's "SelectableResources", each with a pool of 2 choice buttons made from
// `SelectableResourcesButtonPrefab` under its "Buttons", and the manager, created at once. Run by
// the game canvas's installer, which hands it the templates; throws naming a missing one.
class UISelectableResourcesManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab SelectableResourcesPrefab;
    Engine::Prefab SelectableResourcesButtonPrefab;
  };
  static constexpr int PopupPoolSize = 2;
  static constexpr int ButtonPoolSize = 2;
  UISelectableResourcesManagerInstaller(Settings settings, Context::InstallContext& context, Engine::GameObject& canvas)
      : _settings(std::move(settings)), _context(context), _canvas(canvas) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Engine::GameObject& _canvas;
};

}  // namespace Game::UI
