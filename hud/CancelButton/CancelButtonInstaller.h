#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::UI {

// The level's cancel buttons: the manager (also as ICancelButtonManager), at once, and a pool of 3
// buttons named "CancelButton" made from the template under the game canvas's "CancelButton" node.
// The game canvas's installer runs it with the node it found.
class CancelButtonInstaller final : public DI::Installer {
 public:
  static constexpr int InitialSize = 3;
  CancelButtonInstaller(Engine::Prefab cancelButtonPrefab, Engine::GameObject& node, Engine::Engine& engine)
      : _cancelButtonPrefab(std::move(cancelButtonPrefab)), _node(node), _engine(engine) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Engine::Prefab _cancelButtonPrefab;
  Engine::GameObject& _node;
  Engine::Engine& _engine;
};

}  // namespace Game::UI
