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

// The level's hint bubbles: the six pools (bubbles, rows and the four kinds of row item) made from
// their templates under the game canvas's "Hints", the manager, and the refusal and long-press
// handlers, created at once. Run by the game canvas's installer, which hands it the templates.
class UIHintManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab HintPrefab;
    Engine::Prefab HintRowItemPrefab;
    Engine::Prefab HintRowItemNegativePrefab;
    Engine::Prefab HintRowItemMixedPrefab;
    Engine::Prefab HintRowItemTextPrefab;
    Engine::Prefab HintRowPrefab;
  };
  static constexpr int HintPoolSize = 5;
  static constexpr int RowPoolSize = 2;
  static constexpr int ItemPoolSize = 2;

  UIHintManagerInstaller(Settings settings, Context::InstallContext& context, Engine::GameObject& canvas)
      : _settings(std::move(settings)), _context(context), _canvas(canvas) {}
  // Throws Engine::SceneDataError naming a template that is not set or a node that is missing.
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Engine::GameObject& _canvas;
};

}  // namespace Game::UI
