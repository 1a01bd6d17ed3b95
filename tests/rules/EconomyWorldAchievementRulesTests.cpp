/*
 * Drives the achievement manager and the rule for when a bonus is usable through signals on a bus,
 * then compares their answers with expected values. The achievement tests share a fixture with an
 * in-memory save manager, a log and a list of the unlock signals heard. A manager is built over
 * the fixture with a table of ids and goals, and must be initialized before progress is fired;
 * what it stored can then be read from the same saves or by a second manager. The bonus test uses
 * its own bus and a registry holding one switchable object, and changes that object before each
 * signal that makes the handler look again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/AchievementManager/AchievementRecord.h"
#include "rules/BonusManager/BonusAviabilityHandler.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "tests/frame/InteractableTargetStub.h"

namespace {

using Game::Managers::AchievementManager::Achievement;
using Game::Managers::AchievementManager::AchievementManager;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;
using Game::Managers::SocialPlatform::Signals::AchievementUnlockedSignal;

// What a manager needs around it, plus a record of unlocks. The subscription's callback captures
// this, so a copy of the struct would still write into the original.
struct Achievements {
  Achievements() {
    // Declared before the constructor subscribes and before a test builds its manager on the bus.
    Bus.DeclareSignal<AchievementProgressedSignal>();
    Bus.DeclareSignal<AchievementUnlockedSignal>();
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();
    // Ids are appended as they are heard, so tests can check the order of unlocks as well as the
    // set.
    _unlocked = Bus.Subscribe<AchievementUnlockedSignal>([this](const AchievementUnlockedSignal& s) { Unlocked.push_back(s.Event); });
  }
  Engine::Log Log;
  DI::SignalBus Bus;
  Game::Managers::SaveManager::MemorySaveManager Saves;
  std::vector<std::string> Unlocked;

 private:
  // Declared last and therefore destroyed first, while the bus and the list its callback writes to
  // still exist.
  DI::Subscription _unlocked;
};

// Goals are 3 for "a" and 1 each for "b" and "triumph". Two steps bring "a" to 2, still locked,
// and the third unlocks it.
TEST(EconomyWorldAchievementRules, ProgressCompletesAtTheGoalAndTriumphCompletesInsideTheLastUnlock) {
  Achievements f;
  AchievementManager manager(f.Saves, f.Bus, {{"a", 3}, {"b", 1}, {"triumph", 1}}, f.Log);
  manager.Initialize();
  // Progress is kept per profile, and the active storage's display name is the key for the queries
  // below.
  const std::string player = f.Saves.GetActiveStorageReference()->DisplayName;
  f.Bus.Fire(AchievementProgressedSignal{"a", 1});
  f.Bus.Fire(AchievementProgressedSignal{"a", 1});
  EXPECT_FALSE(manager.IsAchievementUnlocked("a", player));
  // Each progress is in the storage at once.
  auto stored = Game::Managers::AchievementManager::AchievementRecord::FromRecord(
      f.Saves.GetActiveStorage()->GetAchievementsSettings(), f.Log);
  // The manager is still running here, so the count of 2 cannot come from a save made on Dispose.
  ASSERT_EQ(stored.AchievementData.size(), 1u);
  EXPECT_EQ(stored.AchievementData[0].AchievementData.at("a").CurrentCount, 2);
  f.Bus.Fire(AchievementProgressedSignal{"a", 1});
  EXPECT_TRUE(manager.IsAchievementUnlocked("a", player));
  // Adding 4 to the finished count of 3 would give 7; it has to stay at 3.
  f.Bus.Fire(AchievementProgressedSignal{"a", 4});
  EXPECT_EQ(manager.GetProfileInfo(player).AchievementData.at("a").CurrentCount, 3) << "a completed one changes no more";
  // "b" leaves only "triumph" open: it completes within the same call.
  f.Bus.Fire(AchievementProgressedSignal{"b", 5});
  // The order matters: "triumph" gets no progress signal of its own and follows the unlock of "b",
  // the last other one open.
  EXPECT_EQ(f.Unlocked, (std::vector<std::string>{"a", "b", "triumph"}));
  EXPECT_EQ(manager.GetUnlockedAchievementsCount(player), 3);
  // An id that is not authored: ignored by progress, but a query leaves a record.
  f.Bus.Fire(AchievementProgressedSignal{"unknown", 1});
  EXPECT_FALSE(manager.IsAchievementUnlocked("unknown", player));
  EXPECT_EQ(manager.GetProfileInfo(player).AchievementData.count("unknown"), 1u);
  // The records reach the storage, and a restart reads them back.
  manager.Dispose();
  // A new manager over the same saves: what it knows of earlier unlocks can only come from the
  // storage.
  AchievementManager again(f.Saves, f.Bus, {{"a", 3}, {"b", 1}, {"triumph", 1}}, f.Log);
  again.Initialize();
  EXPECT_TRUE(again.IsAchievementUnlocked("triumph", player));
}

// Plain 32-bit addition would overflow in the first three cases, for example 2147483646 + 5. Each
// must still complete and end at exactly the goal of 500.
TEST(EconomyWorldAchievementRules, StoredCountersAtTheEndsOfTheRangeStillComplete) {
  struct Case {
    const char* Label;
    int32_t Stored;
    int32_t Progress;
    bool Warned;  // the stored counter was refused
  };
  const std::vector<Case> cases = {
      {"a counter near 2^31-1 moved on", INT32_MAX - 1, 5, false},
      {"a counter at 2^31-1 moved on", INT32_MAX, INT32_MAX, false},
      {"a counter moved on by 2^31-1", 2, INT32_MAX, false},
      {"a negative counter starts again from 0", INT32_MIN, 500, true},
  };
  for (const Case& c : cases) {
    Achievements f;
    // The sink is attached before the manager exists, so a warning given while the record is read
    // is captured too.
    auto lines = std::make_shared<Engine::CapturingLogSink>();
    f.Log.AddSink(lines);
    const std::string player = f.Saves.GetActiveStorageReference()->DisplayName;
    AchievementManager::Settings stored;
    auto& profile = stored.AchievementData.emplace_back();
    profile.ProfileName = player;
    // The record is written with its last field false even where the counter is far above 500.
    // Loading alone must not unlock it; the next progress does.
    profile.AchievementData["food_500"] = {"food_500", c.Stored, false};
    f.Saves.GetActiveStorage()->SetAchievementsSettings(
        Game::Managers::AchievementManager::AchievementRecord::ToRecord(stored));
    AchievementManager manager(f.Saves, f.Bus, {{"food_500", 500}, {"other", 1}}, f.Log);
    manager.Initialize();
    EXPECT_FALSE(manager.IsAchievementUnlocked("food_500", player)) << c.Label;
    // In the negative case the counter restarts from 0, so a progress of 500 reaches the goal
    // exactly: 0 + 500 = 500.
    f.Bus.Fire(AchievementProgressedSignal{"food_500", c.Progress});
    EXPECT_TRUE(manager.IsAchievementUnlocked("food_500", player)) << c.Label;
    EXPECT_EQ(manager.GetProfileInfo(player).AchievementData.at("food_500").CurrentCount, 500) << c.Label;
    // Counting all entries also proves that the accepted counters log nothing at all.
    EXPECT_EQ(lines->Entries().size(), c.Warned ? 1u : 0u) << c.Label;
    if (c.Warned) {
      EXPECT_TRUE(lines->Contains(Engine::LogLevel::Warning,
                                  "Saved record \"achievements\": \"food_500\" of profile \"" + player +
                                      "\" has the counter -2147483648; it starts again from 0"))
          << lines->Entries()[0].Text;
    }
    manager.Dispose();
  }
}

TEST(EconomyWorldAchievementRules, ATableThatAuthorsAnIdTwiceIsRefused) {
  Achievements f;
  // Built outside the try block: the constructor accepts the table, and the refusal is expected
  // from Initialize.
  AchievementManager manager(f.Saves, f.Bus, {{"a", 3}, {"a", 1}}, f.Log);
  try {
    manager.Initialize();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The achievement \"a\" is authored twice");
  }
}

// The table is empty, so spell usage is tracked without any authored achievement. Three casts of
// different types still answer false; the fourth type turns the answer to true.
TEST(EconomyWorldAchievementRules, SpellUsageIsCompletedPerProfileAndAllUsedOnceEveryTypeWasCast) {
  Achievements f;
  AchievementManager manager(f.Saves, f.Bus, {}, f.Log);
  manager.Initialize();
  using Game::Managers::SpellManager::ESpellType;
  for (ESpellType type : {ESpellType::Acceleration, ESpellType::AdditionalResources, ESpellType::AdditionalWorker}) {
    manager.SetSpellUsage(type);
    EXPECT_FALSE(manager.IsAllSpellUsed());
  }
  manager.SetSpellUsage(ESpellType::BonusResources);
  EXPECT_TRUE(manager.IsAllSpellUsed());
}

// An object that takes the hammer while its flag says so.
struct Target final : FrameTest::InteractableTargetStub, Game::Managers::BonusManager::IHammerBonusProvider {
  // The two answers below are fixed at true, so this flag alone decides whether the hammer has an
  // object to work on.
  bool Available = false;
  bool IsInteractable() const override { return true; }
  bool IsAvailable() const override { return true; }
  // The availability rule asks the object only, never its scene object.
  Engine::GameObject& GetSceneObject() override { throw std::logic_error("the target has no scene object"); }
  bool IsAvailableBonus() override { return Available; }
  void ApplyHammerBonus(float) override {}
};

// Holds plain pointers without owning them, so a target has to outlive its use through the
// registry.
struct Registry final : Game::Managers::InteractableManager::IInteractableManager {
  std::vector<Game::Entities::Interactable::IInteractableTarget*> Targets;
  const std::vector<Game::Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const override {
    return Targets;
  }
};

TEST(EconomyWorldBonusAviability, TheHammerIsUsableWhileAnObjectTakesItAndIsDisarmedWhenNoneDoes) {
  DI::SignalBus bus;
  namespace S = Game::Managers::BonusManager::Signals;
  bus.DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();
  bus.DeclareSignal<S::BonusCountChangedSignal>();
  bus.DeclareSignal<S::UpdateBonusSignal>();
  bus.DeclareSignal<S::StopBonusSignal>();
  bus.DeclareSignal<S::CancelBonusSignal>();
  int cancels = 0;
  // Only cancels of the hammer are counted; a cancel for another kind of bonus would not change
  // the number.
  auto cancelled = bus.Subscribe<S::CancelBonusSignal>([&](const S::CancelBonusSignal& s) {
    if (s.BonusType == BonusType::MultifunctionalHammer) ++cancels;
  });
  Target object;
  Registry registry;
  registry.Targets.push_back(&object);
  // The null argument stands where the cancel stack would go, which is why CancelTask stays
  // unusable to the end of the test.
  Game::Managers::BonusManager::BonusAviabilityHandler handler(&registry, nullptr, bus);
  handler.Initialize();
  EXPECT_FALSE(handler.IsAviabilityBonus(BonusType::MultifunctionalHammer));

  object.Available = true;
  bus.Fire(S::UpdateBonusSignal{BonusType::MultifunctionalHammer});
  EXPECT_TRUE(handler.IsAviabilityBonus(BonusType::MultifunctionalHammer));
  // Becoming usable disarms nothing, and neither did Initialize, although no object took the
  // hammer then.
  EXPECT_EQ(cancels, 0);
  object.Available = false;
  // This signal names no bonus, yet the hammer is checked again. Going from usable to unusable
  // sends exactly one cancel.
  bus.Fire(S::BonusCountChangedSignal{});
  EXPECT_FALSE(handler.IsAviabilityBonus(BonusType::MultifunctionalHammer));
  EXPECT_EQ(cancels, 1) << "no object takes it: an armed hammer is disarmed";
  // Entering play re-checks everything; the cancel bonus needs the cancel stack, which is not here.
  object.Available = true;
  bus.Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{
      Game::Managers::GameManager::GameState::Gameplay, Game::Managers::GameManager::GameState::PreGameplay});
  EXPECT_TRUE(handler.IsAviabilityBonus(BonusType::MultifunctionalHammer));
  EXPECT_FALSE(handler.IsAviabilityBonus(BonusType::CancelTask));
  EXPECT_FALSE(handler.IsAviabilityBonus(BonusType::Acceleration)) << "a kind without an object is never usable";
}

}  // namespace
