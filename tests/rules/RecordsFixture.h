#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/GameManager/GameSettings.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/codec/MonoOracle.h"
#include "tests/rules/LevelWorld.h"
#include "tests/services/BuiltContent.h"

namespace RulesTest {

using Game::Managers::LevelCompletedManager::LevelCompletedManager;

// Every signal of type S fired on `bus` while it lives, in order.
template <typename S>
struct Heard {
  explicit Heard(DI::SignalBus& bus) : _sub(bus.Subscribe<S>([this](const S& s) { All.push_back(s); })) {}
  std::vector<S> All;

 private:
  DI::Subscription _sub;
};

// The packaged game booted to the menu as LevelWorld boots it, with files already on the device
// (the persistent folder: "patch_level.json", say) before the application scope is built.
inline std::unique_ptr<FrameTest::FrameTestWorld> BootWithDeviceFiles(
    std::vector<std::pair<std::string, std::string>> deviceFiles, LevelWorldOptions options = {}) {
  const auto& built = FrameTest::BuiltContent::Get();
  if (!built.Ok()) {
    ADD_FAILURE() << built.Output();
    return nullptr;
  }
  FrameTest::WorldOptions world;
  world.DataFolder = built.Data().string();
  world.Prefs = options.Prefs;
  world.ContentDelivery = true;
  world.FrameDelta = options.FrameDelta;
  world.Files = std::move(options.Files);
  auto game = std::make_unique<FrameTest::FrameTestWorld>(world);
  for (auto& [name, text] : deviceFiles) std::ofstream(game->persistentFolder / name, std::ios::binary) << text;
  game->BootToMenu();
  return game;
}

// The level records' progression numbers for the tests: four chapters of 5 levels before the bonus
// levels 20 to 22, then levels up to 27.
inline Game::Managers::GameManager::GameSettings FixtureGameSettings() {
  Game::Managers::GameManager::GameSettings s;
  s.MaxLevel = 27;
  s.ChapterCount = 5;
  s.ChapterLength = 5;
  s.FirstBonusLevel = 20;
  s.LastBonusLevel = 22;
  s.YurnBonusLevel = 25;
  return s;
}

// The active profile's display name.
inline std::string ProfileName(LevelWorld& world) { return world.Saves().GetActiveStorageReference()->DisplayName; }

// Mono's BinaryFormatter with the level record classes in the game's shapes
// (tests/rules/mono/LevelRecordOracle.cs), built once per build folder.
inline std::string LevelRecordOracle() {
  return NrbfTest::MonoProgram({"tests/rules/mono/LevelRecordOracle.cs"}, "level-record-mono");
}

}  // namespace RulesTest
