/*
 * Gives decoration tests a ready world: a signal bus, a pause manager built on that bus, a game
 * state that tests set by hand, and a library holding one skeleton, "Figure". The constructor
 * fills the library, after which tests attach animated views to objects of the engine fixture.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "tests/platform/core/EngineFixture.h"

// The headless engine (0.1 s frames) with what decorations ask of a level: the pause flag, the game
// state and skeletons to animate.
namespace DecorTest {

using Game::Managers::GameManager::GameState;

// Holds whatever state it was last given, through the field or ChangeState, and announces nothing.
class FakeGameManager final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState State = GameState::Gameplay;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState gameState) override { State = gameState; }
};

struct DecorWorld : EngineFixture {
  DecorWorld() {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    // A one-second wave, a half-second jump and the idles of a figure.
    Skeletons.Add(std::make_shared<Skeleton::SkeletonData>(Skeleton::ParseSkeletonData(nlohmann::json::parse(R"({
      "atlas": "Test", "animations": [
        {"name": "idle", "duration": 1, "loop": true, "frames": ["a"]},
        {"name": "idle2", "duration": 0.8, "loop": false, "frames": ["b"]},
        {"name": "interact", "duration": 0.5, "loop": true, "frames": ["c"]},
        {"name": "once", "duration": 0.5, "loop": false, "frames": ["d"]},
        {"name": "work", "duration": 2, "loop": true, "frames": ["e"]}]})"), "Figure", "tests")));
  }

  // The skeleton name matches the one registered in the constructor, so the animation should be
  // one of its five.
  Skeleton::SkeletalView& View(Engine::GameObject& object, const std::string& animation) {
    auto& view = object.Add<Skeleton::SkeletalView>(Skeletons, engine->Time(), engine->Log());
    view.SetSkeletonName("Figure");
    view.SetStartAnimation(animation);
    return view;
  }

  // Must stay above Pause, which is constructed from it: members are initialised in order of
  // declaration.
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause{Bus};
  FakeGameManager Game;
  Skeleton::SkeletonLibrary Skeletons;
};

}  // namespace DecorTest
