#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/MemoryPoolSettings.h"

namespace Game::FX {

// What the effects' installers find on a canvas for their pools, failing the install with a message
// that names the installer (`who`), the canvas and what is missing.
struct CanvasPools {
  std::string_view Who;
  std::string_view Canvas;  // "game canvas", "global canvas"

  Engine::Handle<Engine::GameObject> RequireNode(Engine::GameObject& canvas, const std::string& name) const {
    Engine::GameObject* node = canvas.Find(name);
    if (!node)
      throw Engine::SceneDataError(std::string(Who) + ": the " + std::string(Canvas) + " has no node \"" + name + "\"");
    return node;
  }
  Engine::Prefab RequireTemplate(const Engine::Prefab& prefab, const char* field) const {
    if (!prefab) throw Engine::SceneDataError(std::string(Who) + ": " + field + " is not set");
    return prefab;
  }
  // A pool of canvas items made from `prefab` under `node`; the node must still be there. The items
  // are made while the scope starts, so they are not injected: their manager hands them their
  // services on spawn.
  template <typename TPool, typename TItem>
  std::unique_ptr<TPool> MakePool(Engine::Engine& engine, const Engine::Prefab& prefab,
                                  const Engine::Handle<Engine::GameObject>& node, int initialSize) const {
    Engine::GameObject* parent = node.Get();
    if (!parent)
      throw Engine::SceneDataError(std::string(Who) + ": a node of the " + std::string(Canvas) + " is gone");
    return std::make_unique<TPool>(
        DI::MemoryPoolSettings{initialSize, DI::PoolExpandMethod::OneAtATime},
        Helpers::ComponentFromPrefabFactory<TItem>(prefab, engine.Builder(), *parent, false));
  }
};

}  // namespace Game::FX
