#pragma once
// A scene of the built content loaded headless, the game around it being the scene's own (the demo
// scenes bring their own services).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace FrameTest {

// The game with `scene` loading; frames of the engine alone are stepped until `loaded` holds (at
// most 30). Null, with a failure, when the content could not be built.
inline std::unique_ptr<FrameTestWorld> LoadBuiltScene(const std::string& scene,
                                                      const std::function<bool(Engine::World&)>& loaded) {
  const auto& built = BuiltContent::Get();
  EXPECT_TRUE(built.Ok()) << built.Output();
  if (!built.Ok()) return nullptr;
  WorldOptions options;
  options.DataFolder = built.Data().string();
  auto game = std::make_unique<FrameTestWorld>(options);
  game->engine->Scenes().LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
  for (int i = 0; i < 30 && !loaded(game->engine->GetWorld()); ++i) game->engine->StepFrame();
  return game;
}

}  // namespace FrameTest
