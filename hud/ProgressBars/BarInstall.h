#pragma once
// What the bar installers share: the pool of a kind, made when its manager is (the game canvas is
// made later in the same scope), and the clock the managers tick by.
#include <memory>
#include <string>

#include "frame/Canvases/UIGameCanvas.h"
#include "frame/GameManager/GamePauseManager.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/Pools/HudItemPool.h"
#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/TimedBars.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"

namespace Game::UI {

// Binds the pool of `Bar` (a BarView made from the parts of its template): `size` bars named
// `name` under the game canvas's child `node`.
template <typename Bar>
void BindBarPool(DI::Container& container, Engine::Engine& engine, Engine::Prefab prefab, std::string node,
                 std::string name, int size) {
  container.Bind<BarPool<Bar>>()
      .FromMethod([&engine, prefab, node, name, size](DI::Resolver& r) {
        Engine::GameObject& canvas = r.Resolve<UIGameCanvas>().GetGameObject();
        Engine::GameObject& home = RequireNode(canvas, node, "of the level");
        return std::make_unique<BarPool<Bar>>(
            engine.Builder(), prefab, home, size, name,
            [](Engine::GameObject& copy) -> BarView& { return copy.Add<Bar>(FindBarParts(copy)); });
      })
      .AsSingle();
}

inline BarClock ClockOf(DI::Resolver& r, Engine::Engine& engine) {
  return {&engine.Time(), r.TryResolve<Managers::GameManager::IGameManager>(),
          r.TryResolve<Managers::GameManager::GamePauseManager>()};
}

}  // namespace Game::UI
