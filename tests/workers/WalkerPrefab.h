#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/SceneData.h"

namespace WorkerTest {

// A walker's template as the test workers use it: the root with its own installer and facade, and the
// view with the three pose children the walking view turns between.
inline Engine::PrefabData WalkerPrefab(const std::string& name, const std::string& installer,
                                       const std::string& facade, const std::string& origin) {
  const std::string text = R"({"root": {"name": ")" + name + R"(", "context": {"installers": [")" + installer +
                           R"("]}, "components": [{"type": ")" + facade + R"("}], "children": [{
    "name": "View",
    "components": [{"type": "WorkerView", "fields": {"Layer": "Layer5"}}],
    "children": [
      {"name": "up_right", "components": [{"type": "SpriteRenderer"}]},
      {"name": "down_right", "components": [{"type": "SpriteRenderer"}]},
      {"name": "down", "components": [{"type": "SpriteRenderer"}]}
    ]
  }]}})";
  return Engine::ParsePrefabData(nlohmann::json::parse(text), origin);
}

}  // namespace WorkerTest
