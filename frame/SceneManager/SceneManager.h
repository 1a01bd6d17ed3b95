#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/SceneManager/SceneLoadCallback.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IFactory.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace Engine {
class Engine;
struct SceneInfo;
}  // namespace Engine
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::PackManager {
class PackManager;
}

namespace Game::Managers::SceneManager {

class SceneLoaderCommand;

// Moves the application between scenes. Switches are queued and run one after another, each
// behind the fade overlay; built-in scenes load from the application, level scenes from the packs.
class SceneManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  using CommandFactory = DI::IFactory<SceneLoaderCommand, std::string, SceneLoadCallback>;

  SceneManager(Engine::Engine& engine, std::string kernelScene, CommandFactory& sceneLoaderCommandFactory,
               AsyncManager::AsyncManager& asyncManager, PackManager::PackManager& packManager);
  ~SceneManager() override;

  // Queues a switch (in a game test scene: loads at once, without a fade).
  void SwitchScene(const std::string& sceneName, SceneLoadCallback callback = {});
  // Replaces the current scene now; returns the load operation, or none when no one can supply it.
  Engine::AsyncOp SetCurrentScene(const std::string& sceneName, SceneLoadCallback callback = {});
  // No switch is queued or running.
  bool IsReady() const { return _cmdQueue.empty(); }
  // The kernel scene was asked for in a normal run; never true in a test run.
  bool IsInitialized() const { return _isInitialized; }
  // The last finished switch to `sceneName` gave up because no one could supply the scene; false
  // again once a new switch to it is queued. Known from the frame in which IsReady turns true.
  bool HasFailed(const std::string& sceneName) const;

  // Throws std::runtime_error "Scene has been added twice: <name>".
  void AddSubScene(const std::string& sceneName);
  // Throws std::runtime_error "Scene has been removed, but doesn't loaded: <name>".
  void RemoveSubScene(const std::string& sceneName);
  int GetSubSceneIndex(const std::string& sceneName) const;
  // Unloads the named scene when it is loaded.
  void UnloadScene(const std::string& sceneName);

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // True for the names the application itself holds; every other name is a level scene.
  bool IsBuiltInScene(const std::string& sceneName) const;

 private:
  void OnSceneLoaded(Engine::SceneInfo& scene);

  Engine::Engine& _engine;
  std::deque<std::unique_ptr<SceneLoaderCommand>> _cmdQueue;
  std::vector<std::string> _currentSubSceneList;
  std::set<std::string, std::less<>> _failedScenes;
  std::string _kernelScene;
  std::optional<std::string> _currentScene;
  bool _isInitialized = false;
  bool _isNormalRun = true;
  Engine::Subscription _sceneLoaded;
  CommandFactory& _sceneLoaderCommandFactory;
  AsyncManager::AsyncManager& _asyncManager;
  PackManager::PackManager& _packManager;
};

}  // namespace Game::Managers::SceneManager
