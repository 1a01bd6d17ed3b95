#pragma once
// Small stand-ins for the level's neighbours that the timer and the level end reach through the
// kernel's interfaces, with what they were asked.
#include <memory>
#include <string>
#include <vector>

#include "tests/kernel/ContractDefaults.h"
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "tests/services/SilentAnalytics.h"

namespace RulesTest {

struct FakePlayable final : Game::FX::IFXPlayable {
  std::vector<Engine::Vec3> Positions;
  // Stays true once set; a later Play does not clear it.
  bool Stopped = false;
  void Play() override {}
  void Stop() override { Stopped = true; }
  void SetPosition(const Engine::Vec3& position) override { Positions.push_back(position); }
  Engine::GameObject* GetSceneObject() const override { return nullptr; }
};

struct FakeFXPlayer final : Game::FX::IFXPlayer {
  struct Played {
    Engine::Prefab Effect;
    Engine::Vec3 Position;
    float Timeout = 0;
    float Scale = 0;
    int64_t Frame = 0;
    // Held on the heap so that the reference returned by Play stays valid when Plays grows and
    // moves its entries. Clearing Plays ends it.
    std::unique_ptr<FakePlayable> Playable;
  };
  std::vector<Played> Plays;
  // Stamps every record with 0 until the test puts in a clock of its own.
  std::function<int64_t()> Clock = [] { return int64_t(0); };
  Game::FX::IFXPlayable& Play(const Engine::Prefab& effect, const Game::FX::IPositionProvider& position, float timeout,
                              float scale) override {
    // The provider is read once, here, so the record keeps the position at the time of the call
    // even if the provider moves later.
    Plays.push_back({effect, position.GetPosition(), timeout, scale, Clock(), std::make_unique<FakePlayable>()});
    return *Plays.back().Playable;
  }
};

// Every position query gives the same point, so a test that moves Position moves all of them
// together.
struct FakeTimeDisplay final : Game::UI::IUITimeDisplay {
  Engine::Vec3 Position{1, 4, 0};
  Engine::Vec3 GetTimeDisplayPosition() const override { return Position; }
  Engine::Vec3 GetProgressBarPosition() const override { return Position; }
  Engine::Vec3 GetGoldStarPosition() const override { return Position; }
  Engine::Vec3 GetPredictionProgressBarPosition(Game::Entities::Enums::EResourceType) override { return Position; }
  void IncreasePredictionProgressBarPosition(Game::Entities::Enums::EResourceType) override {}
  void GoldStarHide() override {}
};

struct FakePuzzleManager final : Game::Managers::PuzzleManager::IPuzzleManager {
  std::vector<std::pair<std::string, int>> Asked;
  // The answer for every profile and level; only what was asked is recorded separately.
  bool HasPart = false;
  bool CheckPuzzleCollectedOnLevel(const std::string&, int) const override { return false; }
  bool IsLevelGetPuzzlePart(const std::string& profileName, int level) const override {
    // The interface makes this query const, yet it has to be recorded. The cast is valid as long
    // as the fake itself is not created as a const object.
    const_cast<FakePuzzleManager*>(this)->Asked.emplace_back(profileName, level);
    return HasPart;
  }
  int GetPuzzleCompleteToChapters(const std::string&, int) const override { return 0; }
};

struct FakeFlyingGoals final : Game::FX::IFXFlyingGoalManager {
  bool InProgress = false;
  bool IsInProgress() const override { return InProgress; }
  void DropGoal(Engine::Vec3, const std::string&, std::function<void()> callback) override {
    // Runs before DropGoal returns, so the goal lands at once. InProgress is not touched; a test
    // that needs a flight under way sets it by hand.
    if (callback) callback();
  }
  Engine::GameObject* SpawnGoal(Engine::Vec3, const std::string&) override { return nullptr; }
};

struct FakeWorker final : KernelTest::WorkerDefaults<> {
  using EWorkerType = Game::Entities::Enums::EWorkerType;
  FakeWorker(EWorkerType type, Engine::GameObject& object) : Type(type), Object(object) {}
  EWorkerType Type;
  Engine::GameObject& Object;
  // Grows in step with ExitFrames: entry 0 of both comes from the first call. A null target is
  // recorded like any other.
  std::vector<Engine::GameObject*> ExitTargets;
  std::vector<int64_t> ExitFrames;
  std::function<int64_t()> Clock = [] { return int64_t(0); };
  EWorkerType GetWorkerType() const override { return Type; }
  void StartExitSequence(Engine::GameObject* exitTarget) override {
    ExitTargets.push_back(exitTarget);
    ExitFrames.push_back(Clock());
  }
  Engine::GameObject& GetSceneObject() override { return Object; }
};

struct FakeWorkerManager final : Game::Managers::WorkerManager::IWorkerManager {
  std::vector<Game::Entities::Workers::IWorker*> Workers;
  std::vector<Game::Entities::Workers::IWorker*> GetAllWorkers() const override { return Workers; }
  Game::Entities::Workers::IWorker* GetWorker(Game::Entities::Enums::EWorkerType type) const override {
    // The first match in list order wins, so with two workers of one type the later one is not
    // returned. No match gives null.
    for (auto* w : Workers)
      if (w->GetWorkerType() == type) return w;
    return nullptr;
  }
};

// Every level-end call, as text: "LevelWon 1 3 100 9999 9999".
struct RecordingAnalytics final : ServicesTest::SilentAnalytics {
  // One list for all four overrides below, so the order between different calls can be checked
  // too.
  std::vector<std::string> Calls;
  void LevelWon(int level, int star, int timeLeft, int withReward, int toLoseStar) override {
    Calls.push_back(Join("LevelWon", {level, star, timeLeft, withReward, toLoseStar}));
  }
  void LevelLosed(int level, int progress) override { Calls.push_back(Join("LevelLosed", {level, progress})); }
  // The star is a flag here and is written as 1 or 0: level 2, true, 40, 0, 10 becomes
  // "PreviousLevelWon 2 1 40 0 10".
  void PreviousLevelWon(int level, bool star, int timeLeft, int withReward, int toLoseStar) override {
    Calls.push_back(Join("PreviousLevelWon", {level, star ? 1 : 0, timeLeft, withReward, toLoseStar}));
  }
  void PreviousLevelLosed(int level, int progress) override {
    Calls.push_back(Join("PreviousLevelLosed", {level, progress}));
  }
  // The name is taken by value and extended in place; with no values it comes back unchanged.
  static std::string Join(std::string name, std::initializer_list<int> values) {
    for (int v : values) name += " " + std::to_string(v);
    return name;
  }
};

}  // namespace RulesTest
