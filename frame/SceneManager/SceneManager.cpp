/*
 * Keeps a queue of scene switches and drives its front command, while tracking the current scene,
 * the sub-scenes and the names whose last switch failed. The load step of a command calls back
 * into SetCurrentScene, which unloads the old scene and asks either the engine or the pack manager
 * for the new one. Sub-scenes bypass the queue: they are loaded additively at once and moved into
 * place when the engine reports them loaded. Switches made in a game test scene bypass it as well.
 */
#include "frame/SceneManager/SceneManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "frame/SceneManager/SceneLoaderCommand.h"
#include "frame/SceneManager/TestDetector.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "services/PackManager/PackManager.h"

namespace Game::Managers::SceneManager {

namespace {
constexpr std::array<std::string_view, 6> BuiltInScenes{"splash", "menu", "cabinet", "init", "titles", "empty"};
constexpr std::array<std::string_view, 3> BuiltInScenePrefixes{"map_", "comics_", "puzzle_"};
constexpr std::string_view TestScenePrefix = "InitTest";
// The collider template put into every sub-scene.
constexpr std::string_view SubSceneColliderPath = "prefabs/SubSceneCollider.json";
// How far behind each other sub-scenes are placed, so they never overlap the main scene.
constexpr float SubSceneDepthStep = 100;
}  // namespace

SceneManager::SceneManager(Engine::Engine& engine, std::string kernelScene, CommandFactory& sceneLoaderCommandFactory,
                           AsyncManager::AsyncManager& asyncManager, PackManager::PackManager& packManager)
    : _engine(engine),
      _kernelScene(std::move(kernelScene)),
      _sceneLoaderCommandFactory(sceneLoaderCommandFactory),
      _asyncManager(asyncManager),
      _packManager(packManager) {
  auto& scenes = _engine.Scenes();
  if (auto* active = scenes.GetActiveScene()) {
    _currentScene = active->Name;
    // A normal run needs both a name without the test prefix and a scene outside the container's
    // test folder. With no active scene the flag keeps its default, true.
    _isNormalRun =
        !std::string_view(active->Name).starts_with(TestScenePrefix) && !TestDetector::IsContainerTestScene(scenes);
  }
  // Test runs get no listener, so their sub-scenes are neither moved nor given a collider.
  if (_isNormalRun)
    _sceneLoaded = scenes.AddSceneLoadedListener(
        [this](Engine::SceneInfo& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

SceneManager::~SceneManager() = default;

void SceneManager::Initialize() {
  auto& scenes = _engine.Scenes();
  if (_isNormalRun) {
    // Single mode replaces whatever is loaded; a game that already started in the kernel scene
    // does not load it again.
    if (_currentScene != _kernelScene) scenes.LoadSceneAsync(_kernelScene, Engine::LoadSceneMode::Single);
    // Forgetting the name keeps the first SetCurrentScene from unloading the kernel scene when the
    // game started in it.
    _currentScene.reset();
    _isInitialized = true;
  } else {
    // Additive mode keeps the test scene loaded beside the kernel scene, and clearing the name
    // below keeps the first switch from unloading it.
    scenes.LoadSceneAsync(_kernelScene, Engine::LoadSceneMode::Additive);
    _currentScene.reset();
  }
}

void SceneManager::Dispose() {
  // Dropped first, so that a load ending during the teardown no longer reaches OnSceneLoaded.
  _sceneLoaded.Unsubscribe();
  for (const auto& subScene : _currentSubSceneList) UnloadScene(subScene);
  if (_currentScene) UnloadScene(*_currentScene);
  UnloadScene(_kernelScene);
}

void SceneManager::SwitchScene(const std::string& sceneName, SceneLoadCallback callback) {
  if (TestDetector::CheckTestMode(_engine.Scenes())) {
    SetCurrentScene(sceneName, std::move(callback));
    return;
  }
  _failedScenes.erase(sceneName);
  _cmdQueue.push_back(_sceneLoaderCommandFactory.Create(sceneName, std::move(callback)));
  // A command reaching the head starts; its first step does nothing on start.
  if (_cmdQueue.size() == 1) _cmdQueue.front()->Start();
}

void SceneManager::Tick() {
  if (_cmdQueue.empty()) return;
  // A command that completes in this tick is taken off in the next one, so IsReady stays false
  // until the set of failed scenes is up to date.
  if (!_cmdQueue.front()->IsComplete()) {
    _cmdQueue.front()->Tick();
    return;
  }
  // Refers to the queue's front element, so the result and the name have to be read before
  // pop_front destroys it.
  const SceneLoaderCommand& finished = *_cmdQueue.front();
  if (finished.HasFailed()) _failedScenes.insert(finished.SceneName());
  else _failedScenes.erase(finished.SceneName());
  _cmdQueue.pop_front();
  if (!_cmdQueue.empty()) _cmdQueue.front()->Start();
}

bool SceneManager::HasFailed(const std::string& sceneName) const { return _failedScenes.count(sceneName) != 0; }

// The kernel scene is checked apart from the lists because its name is configured. Otherwise
// "menu" matches as a whole name and "map_3" by its prefix, while "menu2" matches neither and
// counts as a level scene.
bool SceneManager::IsBuiltInScene(const std::string& sceneName) const {
  if (sceneName == _kernelScene) return true;
  std::string_view name(sceneName);
  if (std::find(BuiltInScenes.begin(), BuiltInScenes.end(), name) != BuiltInScenes.end()) return true;
  return std::any_of(BuiltInScenePrefixes.begin(), BuiltInScenePrefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

Engine::AsyncOp SceneManager::SetCurrentScene(const std::string& sceneName, SceneLoadCallback callback) {
  auto& scenes = _engine.Scenes();
  // The load step repeats this call while the scene is refused. Going from "map_1" to "level_7",
  // the first call unloads "map_1" and stores "level_7"; a retry finds "level_7" not loaded, so it
  // unloads nothing and just asks again.
  if (_currentScene && scenes.IsLoaded(*_currentScene)) scenes.UnloadSceneAsync(*_currentScene);
  _currentScene = sceneName;
  Engine::AsyncOp operation = IsBuiltInScene(sceneName)
                                  ? scenes.LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive)
                                  : _packManager.GetCurrentScene(sceneName);
  // A refused request has no operation to attach to, so the callback is dropped here; a caller
  // that means to retry must keep its own copy, as the load step does.
  if (callback && operation) operation->OnCompleted(std::move(callback));
  return operation;
}

void SceneManager::AddSubScene(const std::string& sceneName) {
  if (GetSubSceneIndex(sceneName) >= 0) throw std::runtime_error("Scene has been added twice: " + sceneName);
  _engine.Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  // OnSceneLoaded looks the name up in this list when the load ends, and the position in it
  // decides how far back the scene is placed.
  _currentSubSceneList.push_back(sceneName);
}

void SceneManager::RemoveSubScene(const std::string& sceneName) {
  int index = GetSubSceneIndex(sceneName);
  if (index < 0) throw std::runtime_error("Scene has been removed, but doesn't loaded: " + sceneName);
  _engine.Scenes().UnloadSceneAsync(sceneName);
  _currentSubSceneList.erase(_currentSubSceneList.begin() + index);
}

int SceneManager::GetSubSceneIndex(const std::string& sceneName) const {
  auto it = std::find(_currentSubSceneList.begin(), _currentSubSceneList.end(), sceneName);
  return it == _currentSubSceneList.end() ? -1 : static_cast<int>(it - _currentSubSceneList.begin());
}

void SceneManager::UnloadScene(const std::string& sceneName) {
  if (!sceneName.empty() && _engine.Scenes().IsLoaded(sceneName)) _engine.Scenes().UnloadSceneAsync(sceneName);
}

void SceneManager::OnSceneLoaded(Engine::SceneInfo& scene) {
  int index = GetSubSceneIndex(scene.Name);
  // Main scenes and the kernel scene are not in the list and stay where they are.
  if (index < 0) return;
  // The first sub-scene (index 0) moves by -100 on the third axis and the second by -200; the
  // added 1 leaves depth 0 to the main scene.
  const Engine::Vec3 offset{0, 0, -SubSceneDepthStep * static_cast<float>(index + 1)};
  auto& world = _engine.GetWorld();
  for (auto* root : world.GetRootObjects(scene.Id)) root->SetPosition(root->Position() + offset);
  // The sub-scene is active just while its collider is created. An error is logged rather than
  // passed on, so the previous scene is made active again in that case too.
  Engine::SceneId previous = world.ActiveScene();
  world.SetActiveScene(scene.Id);
  try {
    auto prefab = _engine.GetAssets().LoadPrefab(SubSceneColliderPath);
    auto& collider = _engine.Builder().Instantiate(*prefab, nullptr);
    // Added to the template's own position, so the collider keeps its place relative to the roots
    // moved above.
    collider.SetPosition(collider.Position() + offset);
  } catch (const std::exception& e) {
    _engine.Log().ErrorF("Sub-scene {0} got no collider: {1}", scene.Name, e.what());
  }
  world.SetActiveScene(previous);
}

}  // namespace Game::Managers::SceneManager
