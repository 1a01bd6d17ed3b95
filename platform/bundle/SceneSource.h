#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/SceneSystem.h"

namespace Bundle {

class AssetBundle;

// Lets the engine load a bundle's scenes: a scene is named by its path in the bundle or by its file
// name without extension ("level_0" for "Assets/Levels/0/level_0.json"), in any letter case. The
// bundle must outlive the source; once it is unloaded, loads end with a scene-data error.
class SceneSource final : public Engine::ISceneSource {
 public:
  explicit SceneSource(const AssetBundle& bundle) : _bundle(bundle) {}

  bool Contains(std::string_view name) const override;
  // Throws Engine::SceneDataError when the bundle has no such scene or its data is broken.
  Engine::SceneData Load(std::string_view name) const override;
  // The scene path a name stands for; the first match in the bundle's scene list.
  std::optional<std::string> FindScenePath(std::string_view name) const;

 private:
  const AssetBundle& _bundle;
};

}  // namespace Bundle
