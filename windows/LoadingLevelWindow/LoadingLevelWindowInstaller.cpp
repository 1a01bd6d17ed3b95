#include "windows/LoadingLevelWindow/LoadingLevelWindowInstaller.h"

#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Gamepad/IGamepadActivity.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/di/Container.h"
#include "platform/di/ITickable.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace Game::UI::Windows::LoadingLevelWindow {

namespace {
// Runs the window's per-frame step from the scope's ticks, which run while the game is paused.
class LoadingLevelWindowStep final : public DI::ITickable {
 public:
  explicit LoadingLevelWindowStep(LoadingLevelWindow& window) : _window(window) {}
  void Tick() override { _window.Tick(); }

 private:
  LoadingLevelWindow& _window;
};
}  // namespace

const Engine::FieldTable<LoadingLevelWindowInstaller::Settings>& LoadingLevelWindowInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"LoadingLevelWindowPrefab", &Settings::LoadingLevelWindowPrefab}};
  return table;
}

LoadingLevelWindowInstaller::Settings LoadingLevelWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void LoadingLevelWindowInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.LoadingLevelWindowPrefab)
    throw Engine::SceneDataError("LoadingLevelWindowInstaller: LoadingLevelWindowPrefab is not set");
  Engine::Engine& engine = _context.Engine;
  Engine::Prefab prefab = _settings.LoadingLevelWindowPrefab;
  // Made when the scope is built, not during installation: the screen is a build of its own.
  container.BindInterfacesAndSelfTo<LoadingLevelWindowStep, DI::ITickable>()
      .FromMethod([&engine, prefab](DI::Resolver& r) {
        auto& window = r.Resolve<LoadingLevelWindow>();
        window.Construct(r.Resolve<Managers::GameManager::IGameManager>(),
                         r.TryResolve<Managers::GamepadInputManager::IGamepadActivity>());
        auto& canvas = r.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject();
        Engine::GameObject* place = canvas.Find("LevelLoad");
        if (!place) throw Engine::SceneDataError(canvas.Path() + ": the global canvas has no child \"LevelLoad\"");
        window.AttachView(engine.Builder().Instantiate(*prefab, place));
        return std::make_unique<LoadingLevelWindowStep>(window);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::LoadingLevelWindow
