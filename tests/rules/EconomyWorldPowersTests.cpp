// The powers in a loaded level scene: the achievement senders placed on its objects, each bonus in a
// scope of its own, and what the spells do to the level's objects and workers (stand-ins put into
// the scene and registered with the level's real registries).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/AchievementManager/AchievementSignalSender.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/BonusScope.h"
#include "rules/BonusManager/HammerBonus.h"
#include "rules/Helpers/PowerRecords.h"
#include "rules/SpellManager/SpellAdditionalWorkerHandler.h"
#include "rules/SpellManager/SpellHandlers.h"
#include "rules/SpellManager/SpellManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/rules/BuildingFakes.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/WorkerManager.h"
#include "tests/rules/TestLevels.h"

namespace {

using Game::Managers::BonusManager::BonusManager;
using Game::Managers::BonusManager::BonusPlayerSettings;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterArgument;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::GameManager::GameState;
using Game::Managers::SpellManager::ESpellType;
using RulesTest::Buildings::Journal;
namespace SpellSignals = Game::Managers::SpellManager::Signals;

Engine::GameObject& NewInLevel(RulesTest::LevelWorld& world, const std::string& name) {
  auto& objects = world.Game->engine->GetWorld();
  return objects.Create(name, objects.FindByName("Level"));
}

// --- Achievement senders -----------------------------------------------------------------------

TEST(EconomyWorldAchievementSignalSender, APlacedSenderCountsItsAuthoredAchievementForTheActiveProfile) {
  using Game::Managers::AchievementManager::AchievementSignalSender;
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  auto* rock = world.Game->engine->GetWorld().FindByName("Level")->Find("Rock");
  ASSERT_NE(rock, nullptr);
  auto* sender = rock->Get<AchievementSignalSender>();
  ASSERT_NE(sender, nullptr) << "the rock carries its sender";
  EXPECT_EQ(sender->Event, "open_all_doors");
  EXPECT_EQ(sender->Count, 1);

  auto& achievements = world.App<Game::Managers::AchievementManager::AchievementManager>();
  const std::string profile = world.Saves().GetActiveStorageReference()->DisplayName;
  auto count = [&] { return achievements.GetProfileInfo(profile).AchievementData.at("open_all_doors").CurrentCount; };
  const int before = count();
  sender->SendAchievementSignal();
  EXPECT_EQ(count(), before + 1) << "injected from the level's scope";
  sender->Count = 3;
  sender->SendAchievementSignal();
  EXPECT_EQ(count(), before + 4);

  // One put on an object outside every scope has nobody to tell.
  auto& loose = world.Game->engine->GetWorld().Create("Loose").Add<AchievementSignalSender>();
  loose.Event = "open_all_doors";
  loose.SendAchievementSignal();
  EXPECT_EQ(count(), before + 4);
}

// --- Bonus scopes ------------------------------------------------------------------------------

BonusPlayerSettings StoredHammer(RulesTest::LevelWorld& world) {
  for (const auto& record :
       Game::Helpers::PowerRecords::ReadBonuses(world.Profile().GetBonusesSettings(), world.Game->engine->Log()))
    if (record.Type == BonusType::MultifunctionalHammer) return record;
  return {};
}

TEST(EconomyWorldBonusScope, EachBonusLivesInAScopeOfItsOwnAndTheLastSaveOutlivesThem) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& level = world.Level();
  auto& bonuses = world.InLevel<BonusManager>();
  EXPECT_EQ(level.TryResolve<Game::Managers::BonusManager::IBonus>(), nullptr) << "not in the level's scope";
  EXPECT_EQ(level.TryResolve<Game::Managers::BonusManager::HammerBonus>(), nullptr);
  ASSERT_EQ(bonuses.GetBonuses().size(), 2u);

  // A reload drops the old scopes: only the new hammer hears its start.
  bonuses.LoadLastState();
  auto& hammer = bonuses.GetBonus(BonusType::MultifunctionalHammer);
  Game::Managers::BonusManager::Signals::StartBonusSignal start;
  start.BonusType = BonusType::MultifunctionalHammer;
  level.Resolve<DI::SignalBus>().Fire(start);
  EXPECT_EQ(hammer.GetLastTime(), 1.0f);
  EXPECT_EQ(world.Game->Log->Count("Bonus MultifunctionalHammer start"), 1) << "the old hammer is gone";

  // The scene's end disposes the bonuses' scopes before the manager: its last save still stores
  // what they held (a count changed behind the manager's back reaches the storage only then).
  hammer.Settings().CountBonus = 42;
  ASSERT_NE(StoredHammer(world).CountBonus, 42);
  world.Game->Manager().ChangeState(GameState::Menu);
  ASSERT_TRUE(world.Game->RunUntil([&] { return !world.Game->engine->Scenes().IsLoaded("level_0"); }));
  EXPECT_EQ(StoredHammer(world).CountBonus, 42);
}

TEST(EconomyWorldBonusScope, AnInstallerThatBindsNoBonusIsRefused) {
  struct Nothing final : DI::Installer {
    void InstallBindings(DI::Container&) override {}
  };
  DI::Container parent;
  Nothing installer;
  EXPECT_THROW(Game::Managers::BonusManager::BonusScope::Create(parent, installer), std::logic_error);
}

// --- Spell effects on objects and workers ------------------------------------------------------

// An object that takes boosters, writing each into the journal as "<name> <booster> <args>".
class SpellTestObject final : public Engine::Component,
                              public KernelTest::InteractableDefaults<>,
                              public Game::Managers::BoosterManager::IBoosterProvider {
 public:
  explicit SpellTestObject(Journal& journal) : _journal(journal) {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  void AppliedBooster(BoosterType type, const std::vector<BoosterArgument>& args) override {
    std::string line = GetGameObject().Name() + " " + std::to_string(static_cast<int>(type));
    for (const auto& arg : args) {
      if (const auto* factor = std::get_if<float>(&arg)) line += fmt::format(" x{}", *factor);
      else {
        const auto& stack = std::get<Game::Entities::ResourceStack>(arg);
        line += fmt::format(" {}{}", Game::Entities::Enums::ToString(stack.ResourceType), stack.ResourceCount);
      }
    }
    _journal.push_back(line);
  }

 private:
  Journal& _journal;
};

// An object that takes no boosters.
class SpellTestPlainObject final : public Engine::Component, public KernelTest::InteractableDefaults<> {
 public:
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
};

// Each object hears a spell through its own handler, each worker through its own: the level's rules
// add no second path, which would hand every object the same booster twice.
TEST(EconomyWorldSpells, TheRulesHandNoBoosterToObjectsOrWorkersOfTheirOwn) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(2);
  if (testing::Test::HasFatalFailure()) return;
  Journal journal;
  auto& bus = world.InLevel<DI::SignalBus>();
  auto& workers = world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
  auto& worker = NewInLevel(world, "Builder").Add<RulesTest::Buildings::BuildingTestWorker>(journal);
  workers.RegisterWorker(worker);
  auto& mill = NewInLevel(world, "Mill").Add<SpellTestObject>(journal);
  auto& bush = NewInLevel(world, "Bush").Add<SpellTestPlainObject>();
  for (Game::Entities::Interactable::IInteractableTarget* target :
       std::vector<Game::Entities::Interactable::IInteractableTarget*>{&mill, &bush})
    bus.Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{target});
  journal.clear();  // what joining the level gave them (the totems' factors)

  for (ESpellType spell : {ESpellType::Acceleration, ESpellType::AdditionalResources, ESpellType::BonusResources}) {
    bus.Fire(SpellSignals::SpellStartedSignal{spell, 2.0f});
    bus.Fire(SpellSignals::SpellStopedSignal{spell});
    EXPECT_EQ(journal, Journal{}) << static_cast<int>(spell);
  }
}

TEST(EconomyWorldSpellAviabilityHandler, TheLevelAsksTheExtraWorkerHandlerBeforeOfferingTheSpell) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(TestLevels::Bare);
  if (testing::Test::HasFatalFailure()) return;
  auto& aviability = world.InLevel<Game::Managers::SpellManager::SpellAviabilityHandler>();
  auto& extraWorker = world.InLevel<Game::Managers::SpellManager::SpellAdditionalWorkerHandler>();
  EXPECT_TRUE(aviability.CheckSpellAviability(ESpellType::AdditionalWorker));
  // The bare test level has no house of workers to put an extra worker in: the cast makes none and
  // the spell stays on offer.
  world.InLevel<DI::SignalBus>().Fire(SpellSignals::SpellStartedSignal{ESpellType::AdditionalWorker, 1});
  EXPECT_TRUE(extraWorker.IsAviability());
  EXPECT_TRUE(aviability.CheckSpellAviability(ESpellType::AdditionalWorker));
  world.InLevel<DI::SignalBus>().Fire(SpellSignals::SpellStopedSignal{ESpellType::AdditionalWorker});
  world.Step();
  EXPECT_TRUE(aviability.CheckSpellAviability(ESpellType::AdditionalWorker));
}

}  // namespace
