/*
 * Classifies the active scene by its name and path. The scene system is asked anew on each call,
 * so the answer can change with the active scene; with no active scene both checks are false.
 */
#include "frame/SceneManager/TestDetector.h"

#include <string_view>

#include "platform/core/SceneSystem.h"

namespace Game::Managers::SceneManager {

namespace {
constexpr std::string_view TestScenePrefix = "InitTest";
// Where the container keeps the scenes of its own tests.
constexpr std::string_view ContainerTestFolder = "platform/di/";
}  // namespace

bool TestDetector::IsContainerTestScene(Engine::SceneSystem& scenes) {
  auto* scene = scenes.GetActiveScene();
  return scene && scene->Path.find(ContainerTestFolder) != std::string::npos;
}

bool TestDetector::CheckTestMode(Engine::SceneSystem& scenes) {
  auto* scene = scenes.GetActiveScene();
  if (!scene) return false;
  // The prefix must open the name: "InitTestDoors" passes, "MyInitTest" does not.
  return std::string_view(scene->Name).starts_with(TestScenePrefix) && !IsContainerTestScene(scenes);
}

}  // namespace Game::Managers::SceneManager
