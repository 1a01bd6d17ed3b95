/*
 * Carries guide tests into level 2 and lets them drive the walkthrough arrows by firing signals
 * instead of playing by hand. Brief enters the level and sends the records out on the bus; Play
 * does the same, then starts gameplay and lets two steps pass. Both return false after a fatal
 * failure, and a test should stop there, since the other helpers look things up in the entered
 * level. The records live in one shared vector, held by the fixture and sent with the signal, so a
 * test can look at the same list the guide was given.
 */
#pragma once
// Level 2 of the packaged game, whose edition has the guide, with the walkthrough handed over
// at the briefing and steps taken through the signals the level fires.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/RecArrows/TutorialRecArrowManager.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/TutorialRecordManager/Signals/TutorialLevelRecSignals.h"
#include "kernel/UIHint/EHintPositionType.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "tests/hud/HudWorld.h"

namespace GuideTest {

using Game::Entities::Interactable::StateController;
using Game::Managers::GameManager::GameState;
using Game::Managers::SpellManager::ESpellType;
using Game::Managers::TutorialRecordManager::ERecordType;
using Game::Managers::TutorialRecordManager::ObjectRec;
using Game::UI::EHintPositionType;
using Game::UI::RecArrows::TutorialRecArrowManager;
namespace RecSignals = Game::Managers::TutorialRecordManager::Signals;
namespace TaskSignals = Game::Managers::TaskManager::Signals;

// Without a position the record sits at the zero vector, which is also what BonusRec below gives
// its records.
inline ObjectRec TaskRec(std::string name, Engine::Vec3 at = {}) { return {std::move(name), at, ERecordType::Task}; }
inline ObjectRec BonusRec(std::string name) { return {std::move(name), {}, ERecordType::Bonus}; }

// Order and duplicates are kept, so comparing the result checks the sequence of records and not
// just which ones are present.
inline std::vector<std::string> Names(const std::vector<ObjectRec>& recs) {
  std::vector<std::string> names;
  for (const auto& rec : recs) names.push_back(rec.Object);
  return names;
}

// Compares x and y within 0.001 and leaves z out, so points that differ only in depth count as
// equal.
inline void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The shipped edition has the guide.
struct GuideWorld : HudTest::HudWorld {
  // Level 2 up to its briefing, where the walkthrough is handed over, then in play.
  bool Play(std::vector<ObjectRec> recs) {
    // This Play hides the base one that takes a level number; the level is fixed in Brief.
    if (!Brief(std::move(recs))) return false;
    Level.StartGameplay();
    // A fatal gtest assertion leaves only the function it stands in, so a failure inside the level
    // helper has to be asked for here. Brief does the same after entering the level.
    if (testing::Test::HasFatalFailure()) return false;
    Step(2);
    return true;
  }
  bool Brief(std::vector<ObjectRec> recs) {
    Level.EnterLevel(2);
    if (testing::Test::HasFatalFailure()) return false;
    // Stored before the signal goes out, so the fixture and the signal share ownership of one
    // vector.
    List = std::make_shared<std::vector<ObjectRec>>(std::move(recs));
    Bus().Fire(RecSignals::TutorialLevelRecArrowsSetupSignal{List});
    return true;
  }
  DI::SignalBus& Bus() { return In<DI::SignalBus>(); }
  TutorialRecArrowManager& Guide() { return In<TutorialRecArrowManager>(); }
  Engine::Engine& GameEngine() { return *Level.Game->engine; }
  StateController& Object(const std::string& name) {
    // Takes the first controller whose object has this name. A missing one throws, which gtest
    // reports as a failure with the name in it, so callers need no null check.
    for (auto* controller : GameEngine().GetWorld().FindAll<StateController>())
      if (controller->GetGameObject().Name() == name) return *controller;
    throw std::logic_error("level 2 has no object " + name);
  }
  // The order on the object has reached its worker.
  void Run(StateController& target) {
    // The task is not pushed to the task manager. Announcing it as Running is enough for
    // listeners, with no need to wait for a worker to walk there.
    auto task = std::make_shared<Game::Managers::TaskManager::Task>(target, std::vector<Game::Entities::ResourceStack>{}, 0.0f,
                                                                    false, Game::Managers::TaskManager::ETaskType::Sync);
    Bus().Fire(TaskSignals::TaskStatusChangedSignal{task, Game::Managers::TaskManager::ETaskStatus::Running});
  }
  float FirstAlpha() { return Guide().FirstRecArrowGroup()->Alpha(); }
  float SecondAlpha() { return Guide().SecondRecArrowGroup()->Alpha(); }
  // The arrow position is an offset from the object: an object at (3, 1) with an offset of (0, 2)
  // gives (3, 3).
  Engine::Vec3 UpPoint(const std::string& name) {
    StateController& object = Object(name);
    return object.GetGameObject().Position() + object.GetRecArrowPosition(EHintPositionType::Up);
  }

  std::shared_ptr<std::vector<ObjectRec>> List;
};

}  // namespace GuideTest
