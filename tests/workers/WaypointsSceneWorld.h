#pragma once
// The waypoints demo scene, loaded headless from the built content: the game around it is the
// scene's own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace WorkersTest {

// The game with the scene loading; frames of the engine alone are stepped until `loaded` holds (at
// most 30). Null, with a failure, when the content could not be built.
inline std::unique_ptr<FrameTest::FrameTestWorld> LoadWaypointsScene(const std::function<bool(Engine::World&)>& loaded) {
  const auto& built = FrameTest::BuiltContent::Get();
  EXPECT_TRUE(built.Ok()) << built.Output();
  if (!built.Ok()) return nullptr;
  FrameTest::WorldOptions options;
  options.DataFolder = built.Data().string();
  auto game = std::make_unique<FrameTest::FrameTestWorld>(options);
  game->engine->Scenes().LoadSceneAsync("waypoints", Engine::LoadSceneMode::Single);
  for (int i = 0; i < 30 && !loaded(game->engine->GetWorld()); ++i) game->engine->StepFrame();
  return game;
}

}  // namespace WorkersTest
