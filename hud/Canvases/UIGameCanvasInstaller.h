#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class Engine;
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI {

// The level HUD's composition root, in a level scene after the level rules it reads: makes the game
// canvas from its template at once (its components injected then), declares the HUD's signals and
// runs the HUD parts' installers in their fixed order (time display, error flash, stock strip, goal
// strip, the hint bubbles, the cancel buttons, the goal and stock captions, then the resource choice popups). A template without one of the canvas's nodes fails the
// install with an error naming the template and the node.
class UIGameCanvasInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab GameCanvasPrefab;
    Engine::Prefab ResourceSlotPrefab;
    Engine::Prefab GoalSlotPrefab;
    Engine::Prefab HintPrefab;
    Engine::Prefab HintRowPrefab;
    Engine::Prefab HintRowItemPrefab;
    Engine::Prefab HintRowItemNegativePrefab;
    Engine::Prefab HintRowItemMixedPrefab;
    Engine::Prefab HintRowItemTextPrefab;
    Engine::Prefab SelectableResourcesPrefab;
    Engine::Prefab SelectableResourcesButtonPrefab;
    // Without one the scene has no cancel buttons (nothing in it holds a worker).
    Engine::Prefab CancelButtonPrefab;
    Engine::Prefab SpellButtonPrefab;
    Engine::Prefab SpellEndButtonPrefab;
    Engine::Prefab BonusSlotPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  UIGameCanvasInstaller(Settings settings, Context::InstallContext& context, Engine::Engine& engine,
                        Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _engine(engine), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
};

// The application's canvas: made from its template at install time and kept for the run; declares
// the tooltip signals and puts the frame-rate counter on "FPSCanvas/FPSCounter".
class UIGlobalCanvasInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab GlobalCanvasPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  UIGlobalCanvasInstaller(Settings settings, Context::InstallContext& context, Engine::Engine& engine,
                          Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _engine(engine), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI
