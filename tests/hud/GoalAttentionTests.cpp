// The attention icons over goal targets: one per target, kept while any goal still needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hud/UIGoalDisplay/GoalAttentionManager.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IGoalAttentionSettingsProvider.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Managers::GoalManager::IGoal;
using Game::Managers::GoalManager::IGoalTarget;

// One object plays both roles the manager needs, the target and the provider of its attention
// settings. It keeps a reference to the game object, so that object must outlive it. At and Scale
// are plain fields, so a test can change them between notifications.
struct Target final : IGoalTarget, Game::Entities::Interactable::Interfaces::IGoalAttentionSettingsProvider {
  explicit Target(Engine::GameObject& object) : Object(object) {}
  Engine::GameObject& GetGameObject() const override { return Object; }
  bool IsCountGoals() const override { return false; }
  std::string GetGoalTag() const override { return "t"; }
  Engine::Vec3 GetGoalAttentionPosition() const override { return At; }
  Game::Entities::Settings::ScaleSettings GetScaleSettings() const override { return Game::Entities::Settings::ScaleSettings::Normal; }
  float GetScaleSettingsParam() const override { return Scale; }
  Engine::GameObject& Object;
  Engine::Vec3 At{1, 2, 0};
  float Scale = 0.8f;
};

// A task goal over its targets: a target is done once it is in Done.
struct TaskGoal final : IGoal {
  std::vector<IGoalTarget*> Targets;
  std::vector<const IGoalTarget*> Done;
  int GetTotalCount() const override { return static_cast<int>(Targets.size()); }
  // Counts what is left, not what is finished: two targets with one in Done give 1. Done must hold
  // distinct entries taken from Targets, because this subtraction and IsComplete compare sizes
  // alone.
  int GetCurrentCount() const override { return static_cast<int>(Targets.size() - Done.size()); }
  bool IsComplete() const override { return Done.size() == Targets.size(); }
  bool IsCompleteTarget(const IGoalTarget* t) const override { return std::count(Done.begin(), Done.end(), t) > 0; }
  bool HasTarget(const IGoalTarget* t) const override { return std::count(Targets.begin(), Targets.end(), t) > 0; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return Targets; }
  std::string GetGoalIcon() const override { return "Farm"; }
  std::string GetId() const override { return "task"; }
};

TEST(GoalAttention, TwoGoalsSharingATargetShareOneIconKeptUntilNeitherNeedsIt) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& pool = hud.In<Game::UI::GoalAttentionIconPool>();
  Game::UI::GoalAttentionManager attention(pool, hud.In<Game::Managers::GoalManager::GoalManager>(),
                                           hud.Level.Level().Resolve<DI::SignalBus>());
  // The pool belongs to the level and may already have icons out, so later counts are measured
  // against this number.
  const int before = pool.ActiveCount();
  auto& world = hud.Level.Game->engine->GetWorld();
  // Targets and goals are declared after the manager and so are destroyed before it. The Dispose
  // call at the end runs while they still exist.
  Target shared(world.Create("Shared")), own(world.Create("Own"));
  TaskGoal first, second;
  first.Targets = {&shared, &own};
  second.Targets = {&shared};
  attention.OnGoalCreated(first);
  attention.OnGoalCreated(second);
  // The goals name three targets between them, shared twice and own once, which makes two icons.
  EXPECT_EQ(attention.Count(), 2u);
  EXPECT_EQ(pool.ActiveCount(), before + 2);
  Game::UI::GoalAttentionIcon* icon = attention.IconOf(&shared);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetGameObject().Position(), shared.At);
  EXPECT_EQ(icon->GetGameObject().LocalScale(), (Engine::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(icon->GetGameObject().Name(), "GoalAttentionIcon");

  first.Done = {&shared};
  attention.OnGoalProgressUpdated(first);
  EXPECT_EQ(attention.IconOf(&shared), icon) << "the second goal still points at it";
  // Now neither goal needs shared. The manager forgets the icon and its object goes inactive, but
  // the old pointer is still read below, so the pool has to keep the icon alive.
  second.Done = {&shared};
  attention.OnGoalProgressUpdated(second);
  EXPECT_EQ(attention.IconOf(&shared), nullptr);
  EXPECT_FALSE(icon->GetGameObject().ActiveSelf());

  // Writing At tells nobody, so the manager has to be notified to read the position again. The
  // first goal has not finished own, which is why its icon is still there to move.
  own.At = {5, 5, 0};
  attention.OnGoalChangePosition();
  EXPECT_EQ(attention.IconOf(&own)->GetGameObject().Position(), own.At);
  // The icon of own is still out here, so Dispose has one to hand back.
  attention.Dispose();
  EXPECT_EQ(attention.Count(), 0u);
  EXPECT_EQ(pool.ActiveCount(), before) << "an icon was left behind";
}

}  // namespace
