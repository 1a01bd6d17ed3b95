#pragma once
// The waypoints demo scene, loaded headless from the built content: the game around it is the
// scene's own.
#include <functional>
#include <memory>

#include "platform/core/World.h"
#include "tests/frame/BuiltSceneWorld.h"

namespace WorkersTest {

// The game with the scene loading; frames of the engine alone are stepped until `loaded` holds (at
// most 30). Null, with a failure, when the content could not be built.
inline std::unique_ptr<FrameTest::FrameTestWorld> LoadWaypointsScene(const std::function<bool(Engine::World&)>& loaded) {
  return FrameTest::LoadBuiltScene("waypoints", loaded);
}

}  // namespace WorkersTest
