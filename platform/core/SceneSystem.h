#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/ListenerList.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/core/Subscription.h"
#include "platform/core/World.h"

namespace Engine {

class AsyncQueue;
class IPackagedData;
class ILog;
class ObjectBuilder;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Where scene data comes from: the packaged built-in scenes, or a level pack's bundle.
class ISceneSource {
 public:
  virtual ~ISceneSource() = default;
  virtual bool Contains(std::string_view name) const = 0;
  // Throws SceneDataError when the data is broken.
  virtual SceneData Load(std::string_view name) const = 0;
};

// Built-in scenes: "scenes/<name>.json" in the packaged data. The templates such a scene places are
// read from the same data.
class PackagedSceneSource final : public ISceneSource {
 public:
  explicit PackagedSceneSource(const IPackagedData& data) : _data(data) {}
  bool Contains(std::string_view name) const override;
  SceneData Load(std::string_view name) const override;

 private:
  const IPackagedData& _data;
};

// Scenes held in memory, for tests; the templates they place come from `templates` when given.
class MemorySceneSource final : public ISceneSource {
 public:
  using TemplateReader = std::function<std::optional<std::string>(std::string_view path)>;
  MemorySceneSource() = default;
  explicit MemorySceneSource(TemplateReader templates) : _templates(std::move(templates)) {}
  void Add(std::string name, std::string json) { _scenes.emplace_back(std::move(name), std::move(json)); }
  bool Contains(std::string_view name) const override;
  SceneData Load(std::string_view name) const override;

 private:
  std::vector<std::pair<std::string, std::string>> _scenes;
  TemplateReader _templates;
};

// Loads and unloads scenes additively or singly. Every operation completes in the async step of a
// later frame, never inside the call that started it.
class SceneSystem {
 public:
  SceneSystem(World& world, ObjectBuilder& builder, AsyncQueue& async, ILog& log, const ISceneSource& builtIn);

  // From the built-in scenes, or from `source` when given. A scene no source holds ends with an error.
  AsyncOp LoadSceneAsync(const std::string& name, LoadSceneMode mode, const ISceneSource* source = nullptr);
  // The same, with data already in hand (a bundle's scene).
  AsyncOp LoadSceneDataAsync(SceneData data, LoadSceneMode mode);
  AsyncOp UnloadSceneAsync(const std::string& name);
  // Frees unused assets; here it only takes a frame, like the real clean-up would.
  AsyncOp UnloadUnusedAssets();

  bool IsLoaded(std::string_view name);
  SceneInfo* GetActiveScene();
  bool SetActiveScene(std::string_view name);
  const ISceneSource& BuiltIn() const { return _builtIn; }

  using LoadedListener = std::function<void(SceneInfo&, LoadSceneMode)>;
  [[nodiscard]] Subscription AddSceneLoadedListener(LoadedListener listener);
  // Told just before a scene's objects are freed (the glue disposes the scene's scope).
  using UnloadingListener = std::function<void(SceneInfo&)>;
  [[nodiscard]] Subscription AddSceneUnloadingListener(UnloadingListener listener);

 private:
  void DoUnload(SceneId id);
  void DoLoad(const SceneData& data, const std::string& name, LoadSceneMode mode);

  World& _world;
  ObjectBuilder& _builder;
  AsyncQueue& _async;
  ILog& _log;
  const ISceneSource& _builtIn;
  ListenerList<SceneInfo&, LoadSceneMode> _loaded;
  ListenerList<SceneInfo&> _unloading;
};

}  // namespace Engine
