#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "windows/WindowManager/WindowCommon.h"

namespace Game::UI::Windows {

// A window made for the life of one scope from its template, under the global canvas's child
// "Windows" (which outlives scenes): its object goes when the scope does, and with it its place
// among the registered windows. Before it goes, the window's own OnSceneEnd (when it has one) settles
// what it still owes (a shop's bonuses still in flight) while the scene's services are still there.
template <typename TWindow>
struct SceneWindowPlacement final : DI::IDisposable {
  Engine::Engine* Engine = nullptr;
  Engine::Handle<Engine::GameObject> Root;
  TWindow* Window = nullptr;
  const char* Name = "";
  void Dispose() override {
    if (Window) {
      if constexpr (requires(TWindow& w) { w.OnSceneEnd(); }) {
        try {
          Window->OnSceneEnd();
        } catch (const std::exception& e) {
          // What the scene had to take it is already gone with it.
          Engine->Log().Error(std::string(Name) + ": what the window still owed is lost with the scene: " + e.what());
        }
      }
    }
    Window = nullptr;
    if (Engine::GameObject* root = Root.Get()) Engine->GetWorld().DestroyImmediate(*root);
    Root = {};
  }
};

// Binds TWindow in `container`, made at once from `prefab` and handed to `construct` (which calls
// its Construct and whatever else starts it). `installer` and `field` name the template in the error when it
// is not set.
template <typename TWindow>
void BindSceneWindow(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& prefab,
                     const char* installer, const char* field,
                     std::function<void(DI::Resolver&, TWindow&)> construct) {
  if (!prefab) throw Engine::SceneDataError(std::string(installer) + ": " + field + " is not set");
  container.BindInterfacesAndSelfTo<SceneWindowPlacement<TWindow>, DI::IDisposable>()
      .FromMethod([&engine, prefab, construct, installer](DI::Resolver& r) {
        auto placement = std::make_unique<SceneWindowPlacement<TWindow>>();
        placement->Engine = &engine;
        placement->Name = installer;
        Engine::GameObject& root = WindowCommon::Place(r, engine, prefab, "Windows");
        placement->Root = Engine::Handle<Engine::GameObject>(&root);
        auto& window = root.Add<TWindow>();
        construct(r, window);
        placement->Window = &window;
        return placement;
      })
      .AsSingle()
      .NonLazy();
  container.Bind<TWindow>()
      .FromMethodUnowned([](DI::Resolver& r) { return r.Resolve<SceneWindowPlacement<TWindow>>().Window; })
      .AsSingle();
}

}  // namespace Game::UI::Windows
