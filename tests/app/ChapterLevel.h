#pragma once
// A packaged level started from its stand on the map on a fresh profile and tapped into play, with the finger
// that plays it and the lookups the level tests share.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "kernel/Interfaces/EWorkerType.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelPlay {

// A level started from its stand on the map and tapped into play, with the finger that plays it.
struct ChapterLevel {
  TempFolder prefsFolder;
  PackagedGame game;
  LevelTapper finger;
  int number;

  ChapterLevel(const FrameTest::BuiltContent& built, int level)
      : game(built.Data(), prefsFolder.Path()), finger(Prepare(game, level), {}), number(level) {}

  static FrameTest::FrameTestWorld& Prepare(PackagedGame& game, int level) {
    EXPECT_TRUE(game.BootToMenu());
    EXPECT_TRUE(game.StartLevel(level));
    return game.World();
  }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = game.World().engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level " + std::to_string(number) + " has no object " + name);
    return *object;
  }
  Game::Entities::Interactable::StateController& Controller(const std::string& name) {
    auto* controller = Object(name).Get<Game::Entities::Interactable::StateController>();
    if (!controller) throw std::logic_error(name + " has no state controller");
    return *controller;
  }
  Game::Managers::WorkerManager::WorkerManager& Workers() {
    return game.Level().Resolve<Game::Managers::WorkerManager::WorkerManager>();
  }
  bool HasTask(const std::string& name) {
    return game.Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(Controller(name)) != nullptr;
  }
  // Waits until the object takes an order and a worker is free, taps it and tells whether it was ordered.
  bool TapWhenOpen(const std::string& name, int maxFrames = 60 * 30) {
    auto& object = Controller(name);
    const bool open = finger.PlayUntil(
        [&] {
          return object.IsInteractable() && object.IsAvailable() && !HasTask(name) &&
                 Workers().HasFreeWorkers(Game::Entities::Enums::EWorkerType::Worker, 1);
        },
        maxFrames);
    if (!open) return false;
    finger.Tap(finger.ScreenPointOf(Object(name)));
    return HasTask(name);
  }
  bool PlayUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) { return finger.PlayUntil(done, maxFrames); }
};

}  // namespace LevelPlay
