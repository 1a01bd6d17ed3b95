#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/SceneDataFwd.h"

namespace Engine {

class IPackagedData;

// Authored assets by path: templates (prefabs) and settings records. Paths compare in lower case.
// The packaged data serves them first; later sources (bundles) can be added in front.
class Assets {
 public:
  explicit Assets(const IPackagedData& packaged);

  // A template from "<path>" (a JSON file). Throws SceneDataError when missing or broken.
  Prefab LoadPrefab(std::string_view path);
  // A settings record (any JSON document) by path; nullopt when missing.
  std::optional<nlohmann::json> LoadRecord(std::string_view path);
  const IPackagedData& Packaged() const { return _packaged; }

  // An extra source asked before the packaged data: returns the file's text or nullopt.
  using Source = std::function<std::optional<std::string>(std::string_view path)>;
  void AddSource(Source source);

 private:
  std::optional<std::string> ReadText(std::string_view path);
  const IPackagedData& _packaged;
  std::vector<Source> _sources;
  std::map<std::string, Prefab, std::less<>> _prefabs;
};

}  // namespace Engine
