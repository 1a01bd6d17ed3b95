#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleWriter.h"
#include "services/PackManager/LevelPackNames.h"
#include "tests/services/BuiltContent.h"

namespace FrameTest {

using Change = std::function<void(nlohmann::json& scene, nlohmann::json& record)>;

// The packaged files of pack 1 as built (path in the data folder -> bytes), with level 0's scene
// and settings record changed: a level as a pack from the server may bring it, past the builder.
inline std::vector<std::pair<std::string, std::string>> PackOneWith(const Change& change) {
  using Game::Managers::PackManager::LevelPackNames;
  const std::string folder = BuiltContent::Get().Data().string() + "/Windows/";
  auto scenes = Bundle::AssetBundle::OpenFile(folder + LevelPackNames::SceneBundle(1));
  auto records = Bundle::AssetBundle::OpenFile(folder + LevelPackNames::SettingsBundle(1));
  if (!scenes || !records) throw std::runtime_error("pack 1 is not in the built data");
  Bundle::BundleWriter sceneWriter(LevelPackNames::SceneBundle(1), BuiltContent::Version);
  Bundle::BundleWriter recordWriter(LevelPackNames::SettingsBundle(1), BuiltContent::Version);
  for (int level = 0; level < 30; ++level) {
    auto text = scenes->ReadText(LevelPackNames::LevelScenePath(level));
    if (!text) continue;
    nlohmann::json scene = nlohmann::json::parse(*text);
    nlohmann::json record = *records->LoadRecord(LevelPackNames::LevelSettingsPath(level));
    if (level == 0) change(scene, record);
    sceneWriter.AddScene(LevelPackNames::LevelScenePath(level), scene.dump());
    recordWriter.AddRecord(LevelPackNames::LevelSettingsPath(level), record);
  }
  auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
  return {{"Windows/" + LevelPackNames::SceneBundle(1), text(sceneWriter.ToBytes())},
          {"Windows/" + LevelPackNames::SettingsBundle(1), text(recordWriter.ToBytes())}};
}

}  // namespace FrameTest
