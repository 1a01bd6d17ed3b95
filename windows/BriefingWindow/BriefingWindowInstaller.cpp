#include "windows/BriefingWindow/BriefingWindowInstaller.h"

#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/di/Container.h"
#include "windows/BriefingWindow/BriefingWindow.h"

namespace Game::UI::Windows::BriefingWindow {

namespace {
// Holds the briefing's screen for the scope's life; the window keeps only a handle to it.
struct BriefingWindowScreen {
  Engine::Handle<Engine::GameObject> View;
};
}  // namespace

const Engine::FieldTable<BriefingWindowInstaller::Settings>& BriefingWindowInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"BriefingWindowPrefab", &Settings::BriefingWindowPrefab}};
  return table;
}

BriefingWindowInstaller::Settings BriefingWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void BriefingWindowInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.BriefingWindowPrefab)
    throw Engine::SceneDataError("BriefingWindowInstaller: BriefingWindowPrefab is not set");
  Engine::Engine& engine = _context.Engine;
  Engine::Prefab prefab = _settings.BriefingWindowPrefab;
  container.Bind<BriefingWindowScreen>()
      .FromMethod([&engine, prefab](DI::Resolver& r) {
        auto& window = r.Resolve<BriefingWindow>();
        window.Construct(r.Resolve<IWindowManager>());
        auto& canvas = r.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject();
        Engine::GameObject* place = canvas.Find("Windows");
        if (!place) throw Engine::SceneDataError(canvas.Path() + ": the global canvas has no child \"Windows\"");
        auto& view = engine.Builder().Instantiate(*prefab, place);
        window.AttachView(view);
        return std::make_unique<BriefingWindowScreen>(BriefingWindowScreen{&view});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::BriefingWindow
