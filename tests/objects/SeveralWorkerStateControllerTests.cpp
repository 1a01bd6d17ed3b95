/*
 * Checks the controller of a site worked by several workers: where it places them, what it yields,
 * and how it moves through its states until the site is removed. Each test builds a site of two or
 * three stages, initialises the controller and questions it directly. A plain stage knows nothing
 * of workers while a sharing one answers for them, so the two show the controller's fallback and
 * its delegation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Interactable/IWinProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BuildingManager/Interfaces/IWorkerPositionProvider.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Engine::Vec3;
using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::SeveralWorkerStateController;
using Game::Entities::Workers::IWorker;

// A stage of a site that yields and counts the jumps to its end; it knows nothing of workers.
class Stage : public Engine::Component,
              public IState,
              public KernelTest::InteractableDefaults<>,
              public Game::Entities::Interactable::Interfaces::IWinProvider {
 public:
  std::vector<ResourceStack> Give;
  // Counts the calls, so that a stage ended twice differs from one ended once.
  int Ended = 0;

  // The component base has a GetGameObject of its own that returns a reference. The qualified name
  // reaches it; the bare name would find this override, which returns a pointer.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  std::vector<ResourceStack> GetGiveResources() override { return Give; }
  void ToEndState() override { ++Ended; }
};

// A stage that shares its work: two stand places and one worker inside.
class SharedStage : public Stage,
                    public Game::Entities::Interactable::Interfaces::IWorkerPositionProvider,
                    public Game::Entities::Interactable::Interfaces::IWorkerHandlerProvider {
 public:
  std::vector<Vec3> GetWorkerPositions() const override { return {{1, 0, 0}, {2, 0, 0}}; }
  // Numbers count from zero: 0 gives x = 1 and 1 gives x = 2, in step with the list above.
  Vec3 GetWorkerPosition(int number) const override { return {static_cast<float>(number + 1), 0, 0}; }
  Vec3 GetWorkerPosition(const IWorker&) const override { return {9, 0, 0}; }
  int GetCurrentWorkerCount() const override { return 1; }
  IWorker* GetWorker() const override { return nullptr; }
  Vec3 GetWorkerSpawnPosition() const override { return {5, 5, 0}; }
};

ResourceStack Food(int count) { return ResourceStack{count, EResourceType::Food}; }

TEST(SeveralWorkerStateController, AnswersForItsWorkersFromASharingStateOrWithTheSitesOwnPosition) {
  ObjectWorld w;
  auto plain = w.Make<Stage, SeveralWorkerStateController>("Quarry", "Road_1", 2, 0, nullptr);
  auto& quarry = static_cast<SeveralWorkerStateController&>(*plain.Controller);
  quarry.Initialize();
  const Vec3 at = plain.Root->Position();
  // Two stages, yet three places: the number of places does not follow the number of stages.
  EXPECT_EQ(quarry.GetWorkerPositions(), (std::vector<Vec3>{at, at, at}));
  EXPECT_EQ(quarry.GetWorkerPosition(2), at);
  EXPECT_EQ(quarry.GetWorkerSpawnPosition(), at);
  EXPECT_EQ(quarry.GetCurrentWorkerCount(), 0);
  EXPECT_EQ(quarry.GetWorker(), nullptr);

  auto shared = w.Make<SharedStage, SeveralWorkerStateController>("Mine", "Road_2", 2, 0, nullptr);
  auto& mine = static_cast<SeveralWorkerStateController&>(*shared.Controller);
  mine.Initialize();
  // These stages share their work, so their answers come back unchanged: two places instead of the
  // fallback's three, a spawn point away from the site, and one worker inside.
  EXPECT_EQ(mine.GetWorkerPositions(), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(mine.GetWorkerPosition(1), (Vec3{2, 0, 0}));
  EXPECT_EQ(mine.GetWorkerSpawnPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(mine.GetCurrentWorkerCount(), 1);
}

TEST(SeveralWorkerStateController, YieldsEveryStatesStacksAndEndsAllButTheLastBeforeItIsRemoved) {
  ObjectWorld w;
  auto site = w.Make<Stage, SeveralWorkerStateController>("Quarry", "Road_1", 3, 0, nullptr);
  auto& quarry = static_cast<SeveralWorkerStateController&>(*site.Controller);
  for (int i = 0; i < 3; ++i) site.States[static_cast<size_t>(i)]->Give = {Food(i + 1)};
  quarry.Initialize();
  const auto all = quarry.GetGiveResources();
  // The stacks of 1, 2 and 3 food stay three entries and are not summed into one of 6; the third
  // still holds 3.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].ResourceCount, 3);

  // The jump starts at state 0. States 0 and 1 are ended once each, while the last is not ended:
  // the site is removed instead.
  quarry.ToEndState();
  EXPECT_EQ(site.States[0]->Ended, 1);
  EXPECT_EQ(site.States[1]->Ended, 1);
  EXPECT_EQ(site.States[2]->Ended, 0);
  // No frame has run since the removal, so the controller can still be asked.
  EXPECT_FALSE(quarry.IsAlive());
}

TEST(SeveralWorkerStateController, EachFinishedJobStepsOneStateAndTheLastRemovesTheSite) {
  ObjectWorld w;
  auto site = w.Make<Stage, SeveralWorkerStateController>("Quarry", "Road_1", 2, 0, nullptr);
  auto& quarry = static_cast<SeveralWorkerStateController&>(*site.Controller);
  quarry.Initialize();
  using Game::Managers::BonusManager::BonusType;
  using Game::Managers::BonusManager::Signals::UpdateBonusSignal;
  // The test only listens and declares nothing itself, so the world must already know the signal.
  ASSERT_TRUE(w.Bus().IsDeclared<UpdateBonusSignal>());
  int hammerUpdates = 0;
  auto listening = w.Bus().Subscribe<UpdateBonusSignal>([&](const UpdateBonusSignal& s) {
    if (s.BonusType == BonusType::MultifunctionalHammer) ++hammerUpdates;
  });
  // Two states take two jobs: the first moves the index from 0 to 1 and the site lives on, the
  // second finds no further state and removes it.
  quarry.OnInteractionFinished(1);
  EXPECT_EQ(hammerUpdates, 1) << "the hammer's button looks again after each job";
  EXPECT_EQ(quarry.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(quarry.IsAlive());
  quarry.OnInteractionFinished(1);
  EXPECT_FALSE(quarry.IsAlive());
}

}  // namespace
}  // namespace ObjectsTest
