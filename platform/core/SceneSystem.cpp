/*
 * Reads scene data by name from packaged or in-memory JSON and turns it into live scenes in the
 * World. The load and unload requests do nothing at the call itself: each queues a callback and
 * returns an operation, which the callback later completes, with an error text if it failed. Loads
 * meet in DoLoad, which creates the scene, has the ObjectBuilder fill it and then tells the loaded
 * listeners. Scenes leave through DoUnload, also when a build fails halfway.
 */
#include "platform/core/SceneSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"

namespace Engine {

namespace {
std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
}  // namespace

bool PackagedSceneSource::Contains(std::string_view name) const { return _data.Exists(ScenePath(name)); }

SceneData PackagedSceneSource::Load(std::string_view name) const {
  auto path = ScenePath(name);
  auto text = _data.ReadText(path);
  if (!text) throw SceneDataError(path + ": not in the packaged data");
  // Template paths reach the packaged data as written, without the "scenes/" and ".json" that
  // ScenePath puts around a scene name.
  const ScenePlacements::TemplateReader templates = [this](std::string_view file) { return _data.ReadText(file); };
  auto data = ParseSceneText(*text, path, SceneData::MaxDepth, &templates);
  if (data.Name.empty()) data.Name = std::string(name);
  return data;
}

bool MemorySceneSource::Contains(std::string_view name) const {
  return std::any_of(_scenes.begin(), _scenes.end(), [&](auto& p) { return p.first == name; });
}

SceneData MemorySceneSource::Load(std::string_view name) const {
  // Add doesn't check for duplicates, so of two scenes with one name the first added is loaded.
  for (auto& [n, json] : _scenes)
    if (n == name) {
      // An empty reader is passed as null, since calling an empty std::function throws.
      auto data = ParseSceneText(json, "memory:" + n, SceneData::MaxDepth, _templates ? &_templates : nullptr);
      if (data.Name.empty()) data.Name = n;
      return data;
    }
  throw SceneDataError("memory:" + std::string(name) + ": no such scene");
}

SceneSystem::SceneSystem(World& world, ObjectBuilder& builder, AsyncQueue& async, ILog& log, const ISceneSource& builtIn)
    : _world(world), _builder(builder), _async(async), _log(log), _builtIn(builtIn) {}

AsyncOp SceneSystem::LoadSceneAsync(const std::string& name, LoadSceneMode mode, const ISceneSource* source) {
  auto op = std::make_shared<AsyncOperation>();
  // Only the pointer is kept for the callback, so a given source must live until the operation
  // completes.
  const ISceneSource* from = source ? source : &_builtIn;
  _async.Add([this, op, name, mode, from]() {
    if (!from->Contains(name)) {
      _log.Error("Scene '" + name + "' couldn't be loaded: no source holds it");
      op->Complete("Scene '" + name + "' not found");
      return true;
    }
    try {
      auto data = from->Load(name);
      op->SetProgress(0.9f);
      DoLoad(data, name, mode);
      op->Complete();
    } catch (const std::exception& e) {
      _log.Error(std::string("Scene '") + name + "' failed to load: " + e.what());
      op->Complete(e.what());
    }
    return true;
  });
  return op;
}

AsyncOp SceneSystem::LoadSceneDataAsync(SceneData data, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // Copies of the callback share this one SceneData instead of copying the scene.
  auto shared = std::make_shared<SceneData>(std::move(data));
  _async.Add([this, op, shared, mode]() {
    try {
      op->SetProgress(0.9f);
      DoLoad(*shared, shared->Name, mode);
      op->Complete();
    } catch (const std::exception& e) {
      _log.Error(std::string("Scene '") + shared->Name + "' failed to load: " + e.what());
      op->Complete(e.what());
    }
    return true;
  });
  return op;
}

void SceneSystem::DoLoad(const SceneData& data, const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // The old scenes go before the new one is built, so a failed Single load doesn't bring them
    // back.
    for (auto* s : _world.LoadedScenes()) DoUnload(s->Id);
  }
  SceneId id = _world.CreateScene(name, data.SourcePath);
  // An additive scene becomes active only when no scene is, which id 0 stands for.
  if (mode == LoadSceneMode::Single || _world.ActiveScene() == 0) _world.SetActiveScene(id);
  try {
    _builder.BuildScene(data, id);
  } catch (...) {
    // Removes the half-built scene. Unloading listeners hear of it though loaded listeners never
    // did, so they must cope with a partial scene.
    DoUnload(id);
    throw;
  }
  _loaded.Take().ForEach([&](const LoadedListener& listener, int) {
    // Looked up again for each listener, because an earlier one may have removed the scene; the
    // rest are then skipped.
    if (auto* s = _world.GetScene(id)) listener(*s, mode);
  });
}

void SceneSystem::DoUnload(SceneId id) {
  auto* scene = _world.GetScene(id);
  if (!scene) return;
  // Listeners run before the removal, while the scene can still be looked up.
  _unloading.Notify(*scene);
  _world.RemoveScene(id);
}

AsyncOp SceneSystem::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  _async.Add([this, op, name]() {
    // The name is resolved when the callback runs, so what counts is whether the scene is loaded
    // then, not at the call.
    if (auto* s = _world.FindScene(name)) {
      DoUnload(s->Id);
      op->Complete();
    } else {
      op->Complete("Scene '" + name + "' is not loaded");
    }
    return true;
  });
  return op;
}

AsyncOp SceneSystem::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  _async.Add([op]() {
    op->Complete();
    return true;
  });
  return op;
}

bool SceneSystem::IsLoaded(std::string_view name) { return _world.FindScene(name) != nullptr; }

SceneInfo* SceneSystem::GetActiveScene() { return _world.GetScene(_world.ActiveScene()); }

bool SceneSystem::SetActiveScene(std::string_view name) {
  auto* s = _world.FindScene(name);
  if (!s) return false;
  _world.SetActiveScene(s->Id);
  return true;
}

Subscription SceneSystem::AddSceneLoadedListener(LoadedListener listener) { return _loaded.Add(std::move(listener)); }

Subscription SceneSystem::AddSceneUnloadingListener(UnloadingListener listener) {
  return _unloading.Add(std::move(listener));
}

}  // namespace Engine
