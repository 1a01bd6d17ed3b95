/*
 * Drives the running game to a chapter's puzzle screen and drags a finger across it, for tests
 * that work on the whole game. Opening goes through the map and its puzzle button, so the screen
 * must be opened before a drag means anything there. Drags are given in world points, projected
 * through the main camera and fed to the input backend one touch per frame. Services are resolved
 * from the world at each call, so the answers follow the profile that is active at that moment.
 * The world is only borrowed and has to outlive this helper.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "kernel/GameManager/GameState.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"

namespace PuzzleTest {

// The packaged game's puzzle screen reached as a player reaches it, and a finger that drags on it.
struct PuzzleScreen {
  explicit PuzzleScreen(FrameTest::FrameTestWorld& world) : World(world) {}
  FrameTest::FrameTestWorld& World;

  Game::Managers::SaveManager::ISaveStorage& Storage() {
    return *World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  std::string Profile() {
    return World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  }
  Game::Managers::PuzzleManager::PuzzleManager& Records() {
    return World.Resolve<Game::Managers::PuzzleManager::PuzzleManager>();
  }
  Engine::GameObject* Find(const std::string& name) { return World.engine->GetWorld().FindByName(name, true); }

  // The map of the chapter, then its puzzle button: true once "puzzle_<chapter>" is up.
  bool Open(int chapter) {
    using Game::Managers::GameManager::GameState;
    // The chapter is set before the state changes, because the map scene awaited next is the one
    // named after it.
    Storage().SetCurrentChapter(chapter);
    World.Manager().ChangeState(GameState::Map);
    const std::string map = "map_" + std::to_string(chapter);
    // Waits until the scene manager is ready and the map is loaded as well. Running into the limit
    // of 600 gives false, and the calling test decides what that means.
    if (!World.RunUntil([&] { return World.Scenes().IsReady() && World.engine->Scenes().IsLoaded(map); }, 600)) return false;
    World.Step(2);
    Engine::GameObject* button = Find("PuzzleButton");
    if (!button || !button->Get<UI::Button>()) return false;
    button->Get<UI::Button>()->Click();
    const std::string scene = "puzzle_" + std::to_string(chapter);
    if (!World.RunUntil([&] { return World.Scenes().IsReady() && World.engine->Scenes().IsLoaded(scene); }, 600)) return false;
    World.Step(2);
    // The loaded scene is not enough; the game also has to be in the Puzzle state.
    return World.Manager().GetCurrentState() == GameState::Puzzle;
  }

  // Without a main camera this answers a default point and does not fail, so a drag would then
  // touch the wrong place.
  Engine::Vec2 ScreenPointOf(Engine::Vec3 world) {
    Render::Camera* camera = World.Resolve<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
    return camera ? camera->WorldToScreen(world, World.engine->Screen()) : Engine::Vec2{};
  }
  // A finger down on `from`, moved to `to` in `steps` frames and lifted there (world points).
  void Drag(Engine::Vec3 from, Engine::Vec3 to, int steps = 6) {
    // Both ends are projected once, before the first frame, so the path does not follow a camera
    // that moves during the drag.
    const Engine::Vec2 a = ScreenPointOf(from), b = ScreenPointOf(to);
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, a, {}});
    World.Step();
    Engine::Vec2 last = a;
    // Spreads the way evenly: with 6 steps the third frame is half way and the sixth is exactly at
    // the end. Each touch also carries its distance from the one before, and these add up to the
    // whole drag.
    for (int i = 1; i <= steps; ++i) {
      const Engine::Vec2 p = a + (b - a) * (static_cast<float>(i) / steps);
      World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Moved, p, p - last});
      last = p;
      World.Step();
    }
    // The finger lifts in a frame of its own, at the point the last move reached, so the release
    // adds no movement.
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, b, {}});
    World.Step();
    World.Step();
  }
};

}  // namespace PuzzleTest
